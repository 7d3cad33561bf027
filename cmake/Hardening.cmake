# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening a distribution builds with: checked string and memory functions, stack
# protectors, and a relocation table made read-only at start. Not in sanitizer or fuzzing
# builds (they have checks of their own) nor in a Debug build, where _FORTIFY_SOURCE needs the
# optimiser it lacks.
if(NOT CB_SANITIZE AND NOT CB_FUZZ)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>
    -fstack-protector-strong -fstack-clash-protection)
  add_link_options(-Wl,-z,relro,-z,now)
endif()

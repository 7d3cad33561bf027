// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Row bands: a large pass over picture rows (a fill, an upload, an undo record) split into
// bands that a few helper threads run beside the calling one. Each band gets its own rows, so
// the result is the same as one pass; the call returns when every band is done.
// Use: ForRowBands(rows, minRows, [&](int first, int last, int worker) { ... }); worker is
// 0 for the calling thread and below kMaxRowWorkers for the helpers.
// Limits: a pass with fewer than twice minRows rows, a call while another one runs (from any
// thread), or a build without threads runs on the calling thread alone. Nothing allocates
// once the helpers have started.
#pragma once

namespace platform {

// Threads a pass may use at most, the calling one included.
constexpr int kMaxRowWorkers = 4;

// Helper threads started (0 until the first split pass, or in a build without threads).
int RowWorkerThreads();

namespace detail {
using BandFn = void (*)(void* context, int first, int last, int worker);
void RunRowBands(int rows, int minRows, BandFn fn, void* context);
}  // namespace detail

template <class Fn>
void ForRowBands(int rows, int minRows, Fn&& fn) {
  if (rows <= 0) return;
  detail::RunRowBands(
      rows, minRows,
      [](void* context, int first, int last, int worker) { (*static_cast<Fn*>(context))(first, last, worker); },
      static_cast<void*>(&fn));
}

}  // namespace platform

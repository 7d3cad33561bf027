// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Readers shared by the content files (settings.json here, catalogue.json with the album):
// a bounded read and parse, warnings for unknown fields, and field readers that name the
// place of a fault. Only the readers' own files include it (it brings in the JSON library).
#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace app::content_json {

using nlohmann::json;

// Only a regular file within its size bound is read: a folder, a pipe or a device in its
// place is an error that says what it is, never a hang.
bool ReadJson(const std::string& file, json& out, std::string& error);

// Says, as a warning, each field of entry that this program does not read (a misspelt name
// is the usual cause); the entry is read without it.
void WarnUnknown(const json& entry, std::initializer_list<const char*> known, const std::string& where);

// Field readers that name the place of a fault ("catalogue.json: albums[0].tiles[3].scale").
struct Place {
  std::string where;
  std::string& error;
  bool Fail(const std::string& field, const std::string& why);
};

// An optional text field.
bool ReadText(const json& e, const char* key, std::string& out, Place& at);

}  // namespace app::content_json

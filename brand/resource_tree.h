#ifndef PELLWORTH_BRAND_RESOURCE_TREE_H_
#define PELLWORTH_BRAND_RESOURCE_TREE_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "brand/bytes.h"

// A resource's type or name: a number, or a name in UTF-16.
struct ResourceKey {
  bool named = false;
  uint32_t id = 0;
  Utf16 name;

  static ResourceKey number(uint32_t id) { return {false, id, {}}; }
  static ResourceKey text(const Utf16& name) { return {true, 0, name}; }
};
bool operator==(const ResourceKey& a, const ResourceKey& b);
// The order of a resource directory: names first, by their UTF-16 units;
// then numbers, rising.
bool operator<(const ResourceKey& a, const ResourceKey& b);

struct Resource {
  ResourceKey type;
  ResourceKey name;
  uint32_t language = 0;
  Bytes data;
};

const uint32_t kIconType = 3;         // RT_ICON
const uint32_t kDataType = 10;        // RT_RCDATA
const uint32_t kIconGroupType = 14;   // RT_GROUP_ICON
const uint32_t kVersionType = 16;     // RT_VERSION
const uint32_t kManifestType = 24;    // RT_MANIFEST

// The resources of a resource section: its raw bytes, loaded at `rva`.
// False with `error` when the tree is not three levels deep (type, name,
// language) or points outside the section.
bool readResourceTree(const Bytes& section, uint32_t rva, std::vector<Resource>* resources,
                      std::string* error);

// A resource section for `resources` at `rva`, laid out as the resource
// compiler lays one out: the directory tables depth first, the names, the
// data entries, then the data, each piece on 8 bytes. Its length is a
// multiple of 8.
Bytes writeResourceTree(const std::vector<Resource>& resources, uint32_t rva);

#endif  // PELLWORTH_BRAND_RESOURCE_TREE_H_

/*
 * Turns the raw bytes of a PE resource section into a flat list of resources, and such a list back
 * into section bytes. Reading walks three directory levels, carrying one partly filled Resource
 * down to each data entry, where a copy of it joins the list. Writing sorts the list into nested
 * maps, adds up the sizes of four areas (tables, names, data entries, data), then fills them in
 * one pass with a cursor for each. Offsets within the tree count from the section's start, but a
 * data entry holds an RVA, so both directions need the section's address.
 */
#include "brand/resource_tree.h"

#include <algorithm>
#include <map>

namespace {

// In an entry's first word this bit marks the rest as the offset of a name; in the second, as that
// of a subdirectory instead of a data entry.
const uint32_t kHighBit = 0x80000000u;
// Far more than a launcher holds, and few enough that a tree whose entries
// all point at its largest data cannot take much memory.
const size_t kMostResources = 4096;
// 64 MiB, added up entry by entry: data that several entries share counts once for each, as each
// gets its own copy.
const size_t kMostDataBytes = 64u << 20;
// Directories may share subdirectories: the walk is bounded by the tables
// it reads, not by the tree's depth alone.
const size_t kMostDirectories = 16384;

struct Reader {
  const Bytes& section;
  uint32_t rva;
  std::vector<Resource>* resources;
  std::string* error;
  size_t dataBytes = 0;
  size_t directories = 0;

  bool fail(const std::string& what) {
    *error = "its resource table " + what;
    return false;
  }

  bool key(uint32_t word, ResourceKey* key) {
    if (!(word & kHighBit)) {
      *key = ResourceKey::number(word);
      return true;
    }
    uint32_t at = word & ~kHighBit;
    // The length itself must lie inside the section before read16 may fetch it, so the order of
    // the two tests matters. A name of 5 units then needs 10 more bytes.
    if (!within(section.size(), at, 2) || !within(section.size(), at + 2, 2ull * read16(section, at)))
      return fail("holds a name outside the section");
    Utf16 name;
    for (uint32_t i = 0; i < read16(section, at); ++i)
      name.push_back(static_cast<char16_t>(read16(section, at + 2 + 2 * i)));
    *key = ResourceKey::text(name);
    return true;
  }

  // The directory at `at`, of level 0 (types), 1 (names) or 2 (languages).
  bool directory(uint32_t at, int level, Resource* partial) {
    if (++directories > kMostDirectories)
      return fail("has more directories than a launcher has");
    if (!within(section.size(), at, 16))
      return fail("has a directory outside the section");
    // Named and numbered entries are counted apart but stand in one array, so one loop takes both.
    uint32_t count = read16(section, at + 12) + read16(section, at + 14);
    if (!within(section.size(), at + 16, 8ull * count))
      return fail("has a directory cut short");
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t word = read32(section, at + 16 + 8 * i);
      uint32_t target = read32(section, at + 20 + 8 * i);
      if (level == 2) {
        if (target & kHighBit)
          return fail("is more than three levels deep");
        partial->language = word;
        if (!data(target, partial))
          return false;
        continue;
      }
      if (!(target & kHighBit))
        return fail("has data above the language level");
      // One `partial` serves the whole walk: each level overwrites its own field before going
      // down, so all that lies below sees the right type and name.
      if (!key(word, level == 0 ? &partial->type : &partial->name) ||
          !directory(target & ~kHighBit, level + 1, partial))
        return false;
    }
    return true;
  }

  bool data(uint32_t at, const Resource* partial) {
    if (!within(section.size(), at, 16))
      return fail("has a data entry outside the section");
    if (resources->size() >= kMostResources)
      return fail("holds more resources than a launcher has");
    uint32_t dataRva = read32(section, at);
    uint32_t size = read32(section, at + 4);
    // The first test keeps the unsigned subtraction from wrapping. With rva 0x5000 and dataRva
    // 0x5120, the data starts at offset 0x120 of the section.
    if (dataRva < rva || !within(section.size(), dataRva - rva, size))
      return fail("has data outside the section");
    dataBytes += size;
    if (dataBytes > kMostDataBytes)
      return fail("holds more data than a launcher has");
    Resource resource = *partial;
    resource.data.assign(section.begin() + (dataRva - rva), section.begin() + (dataRva - rva) + size);
    resources->push_back(resource);
    return true;
  }
};

using Languages = std::map<uint32_t, const Bytes*>;
using Names = std::map<ResourceKey, Languages>;
using Types = std::map<ResourceKey, Names>;

// Each cursor is the offset of the next free place in its area. The buffer has its full size
// beforehand, so the sums in writeResourceTree must match what these methods use up: a change to
// one needs the same change to the other.
struct Writer {
  Bytes* out;
  uint32_t rva;
  uint32_t nextTable = 0;
  uint32_t nextString = 0;
  uint32_t nextLeaf = 0;
  uint32_t nextData = 0;

  // A name is stored as its length and its units, without a terminator or padding: three units
  // take 2 + 6 = 8 bytes.
  uint32_t keyWord(const ResourceKey& key) {
    if (!key.named)
      return key.id;
    uint32_t at = nextString;
    write16(out, at, static_cast<uint32_t>(key.name.size()));
    for (size_t i = 0; i < key.name.size(); ++i)
      write16(out, at + 2 + 2 * i, key.name[i]);
    nextString += 2 + 2 * static_cast<uint32_t>(key.name.size());
    return kHighBit | at;
  }

  // Reserves the whole table, entries included, before anything below it is written; nextTable is
  // then where the first child will lie. Fields not set here keep the buffer's zeros.
  template <typename Map>
  uint32_t header(const Map& entries) {
    uint32_t at = nextTable;
    uint32_t named = 0;
    for (const auto& entry : entries)
      named += entry.first.named ? 1 : 0;
    write16(out, at + 12, named);
    write16(out, at + 14, static_cast<uint32_t>(entries.size()) - named);
    nextTable += 16 + 8 * static_cast<uint32_t>(entries.size());
    return at;
  }

  // The entry and its bytes go to two different areas. The stored size is the true one, and only
  // the cursor is rounded up: 13 bytes of data move nextData on by 16.
  uint32_t leaf(const Bytes& data) {
    uint32_t at = nextLeaf;
    nextLeaf += 16;
    write32(out, at, rva + nextData);
    write32(out, at + 4, static_cast<uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), out->begin() + nextData);
    nextData = alignUp(nextData + static_cast<uint32_t>(data.size()), 8);
    return at;
  }

  // Languages are plain numbers, so only the count of numbered entries at offset 14 is set. The
  // entries point at leaves and therefore go without the high bit.
  void languages(const Languages& entries) {
    uint32_t at = nextTable;
    write16(out, at + 14, static_cast<uint32_t>(entries.size()));
    nextTable += 16 + 8 * static_cast<uint32_t>(entries.size());
    uint32_t entry = at + 16;
    for (const auto& language : entries) {
      write32(out, entry, language.first);
      write32(out, entry + 4, leaf(*language.second));
      entry += 8;
    }
  }

  // A directory of types or of names: each entry, then at once the
  // directory below it (the tables are laid out depth first).
  template <typename Map, typename Below>
  void directory(const Map& entries, Below below) {
    uint32_t entry = header(entries) + 16;
    for (const auto& item : entries) {
      write32(out, entry, keyWord(item.first));
      // Must be written before below() runs, which moves nextTable past the whole subtree.
      write32(out, entry + 4, kHighBit | nextTable);
      below(item.second);
      entry += 8;
    }
  }

  void names(const Names& entries) {
    directory(entries, [this](const Languages& languagesOfName) { languages(languagesOfName); });
  }

  void types(const Types& entries) {
    directory(entries, [this](const Names& namesOfType) { names(namesOfType); });
  }
};

}  // namespace

bool operator==(const ResourceKey& a, const ResourceKey& b) {
  return a.named == b.named && (a.named ? a.name == b.name : a.id == b.id);
}

// The maps sort by this, and the writer follows them, so named entries come before numbered ones,
// as the two counts in a table's header require.
bool operator<(const ResourceKey& a, const ResourceKey& b) {
  if (a.named != b.named)
    return a.named;
  return a.named ? a.name < b.name : a.id < b.id;
}

bool readResourceTree(const Bytes& section, uint32_t rva, std::vector<Resource>* resources,
                      std::string* error) {
  Reader reader{section, rva, resources, error};
  Resource partial;
  return reader.directory(0, 0, &partial);
}

Bytes writeResourceTree(const std::vector<Resource>& resources, uint32_t rva) {
  Types types;
  // Of two resources with the same type, name and language, the later one wins. The maps point
  // into `resources` and copy no data.
  for (const Resource& r : resources)
    types[r.type][r.name][r.language] = &r.data;

  // A table takes 16 bytes and 8 for each entry: a single resource needs three tables of 24 bytes,
  // 72 in all.
  uint32_t tables = 16 + 8 * static_cast<uint32_t>(types.size());
  uint32_t strings = 0;
  uint32_t leaves = 0;
  uint32_t data = 0;
  for (const auto& type : types) {
    if (type.first.named)
      strings += 2 + 2 * static_cast<uint32_t>(type.first.name.size());
    tables += 16 + 8 * static_cast<uint32_t>(type.second.size());
    for (const auto& name : type.second) {
      if (name.first.named)
        strings += 2 + 2 * static_cast<uint32_t>(name.first.name.size());
      tables += 16 + 8 * static_cast<uint32_t>(name.second.size());
      for (const auto& language : name.second) {
        leaves += 16;
        data += alignUp(static_cast<uint32_t>(language.second->size()), 8);
      }
    }
  }
  // Tables are a multiple of 8 long and leaves of 16, so rounding up the names alone puts every
  // leaf and all data on 8 bytes.
  Bytes out(tables + alignUp(strings, 8) + leaves + data, 0);
  Writer writer{&out, rva};
  writer.nextString = tables;
  writer.nextLeaf = tables + alignUp(strings, 8);
  writer.nextData = writer.nextLeaf + leaves;
  writer.types(types);
  return out;
}

#include "check/formats/pe_image.h"

#include "common/download_page.h"
#include "pe/pe_file.h"

namespace {

const uint32_t kManifestResourceType = 24;  // RT_MANIFEST
const uint32_t kProcessManifestId = 1;      // the one the loader reads for an exe
const uint32_t kVersionResourceType = 16;   // RT_VERSION, number 1
const uint32_t kIconGroupResourceType = 14; // RT_GROUP_ICON

const char* errorText(PeError error) {
  switch (error) {
    case PeError::kNoMzHeader:
      return "no MZ header";
    case PeError::kNoPeHeader:
      return "no PE header";
    case PeError::kOptionalHeaderCutShort:
      return "optional header cut short";
    case PeError::kUnknownOptionalHeader:
      return "unknown optional header";
    case PeError::kSectionTableCutShort:
      return "section table cut short";
    case PeError::kImportsOutsideFile:
      return "import table outside the file";
    case PeError::kExportsOutsideFile:
    case PeError::kResourceMissing:
      break;
  }
  return "export table outside the file";
}

bool fail(PeError why, std::string* error) {
  *error = errorText(why);
  return false;
}

// A resource that cannot be read is taken as none.
std::string resource(const PeFile& file, ResourceId type, ResourceId name) {
  Expected<std::string> data = findResource(file, type, name);
  return data ? *data : std::string();
}

}  // namespace

std::string machineName(uint16_t machine) {
  char text[kPeMachineTextSize];
  formatPeMachine(machine, text);
  return text;
}

bool readPeImage(const Bytes& bytes, PeImage* result, std::string* error) {
  Expected<PeFile> file = readPeFile(bytes);
  if (!file)
    return fail(file.error(), error);
  PeImage parsed;
  parsed.machine = file->header.machine;
  parsed.subsystem = file->optional.subsystem;
  parsed.isDll = file->header.isDll();
  if (file->optional.directory(kImportDirectory).rva) {
    Expected<ImportedLibraries> imports = readImports(*file);
    if (!imports || !imports->namesWhole)
      return fail(PeError::kImportsOutsideFile, error);
    parsed.imports = imports->names;
  }
  if (file->optional.directory(kExportDirectory).rva) {
    Expected<std::vector<std::string>> exports = readExports(*file);
    if (!exports)
      return fail(exports.error(), error);
    parsed.exports = *exports;
  }
  if (file->optional.directory(kResourceDirectory).rva) {
    parsed.manifest =
        resource(*file, {kManifestResourceType, nullptr}, {kProcessManifestId, nullptr});
    parsed.downloadPage = resource(*file, {kDownloadPageResourceType, nullptr},
                                   {0, PELLWORTH_DOWNLOAD_PAGE_RESOURCE});
    parsed.versionInfo = resource(*file, {kVersionResourceType, nullptr}, {1, nullptr});
    parsed.iconGroup = resource(*file, {kIconGroupResourceType, nullptr}, {0, nullptr});
  }
  // A damaged certificate table is no reason to refuse the image.
  parsed.signedImage = hasAuthenticodeSignature(*file);
  *result = parsed;
  return true;
}

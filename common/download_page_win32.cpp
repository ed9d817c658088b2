/*
 * Looks for the page in the running exe's resources; a step that fails hands null on, so one check
 * at the end decides.
 */
#include "common/download_page.h"

#include <windows.h>

DownloadPage ownDownloadPage() {
  // A resource's memory is the mapped image: nothing to free.
  HRSRC found = FindResourceA(nullptr, PELLWORTH_DOWNLOAD_PAGE_RESOURCE,
                              MAKEINTRESOURCEA(kDownloadPageResourceType));
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  DWORD size = bytes ? SizeofResource(nullptr, found) : 0;
  if (bytes && isDownloadPage(static_cast<const unsigned char*>(bytes), size))
    return {static_cast<const char*>(bytes), static_cast<int>(size)};
  // Less one for the literal's terminator, since the length counts characters only.
  return {PELLWORTH_DEFAULT_DOWNLOAD_PAGE, sizeof(PELLWORTH_DEFAULT_DOWNLOAD_PAGE) - 1};
}

// pellworth-brand: a branded copy of a released launcher, on any system.
//   pellworth-brand [options] IN.exe OUT.exe
// Exit status: 0 when OUT.exe was written, 1 when the input or the icon was
// refused, 2 for a usage error. Nothing is written unless all went well.
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "brand/brand_defaults.h"
#include "brand/brand_options.h"
#include "brand/branding.h"
#include "brand/icon_file.h"
#include "brand/launcher_image.h"
#include "pe/utf8.h"

namespace {

// Paths are UTF-8 here, on every system.
std::filesystem::path pathOf(const std::string& utf8) {
  return std::filesystem::u8path(utf8);
}

bool readFile(const std::string& path, Bytes* bytes) {
  std::error_code failed;
  if (std::filesystem::is_directory(pathOf(path), failed))
    return false;
  std::ifstream in(pathOf(path), std::ios::binary);
  if (!in)
    return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Written beside the output under another name, then renamed over it: no
// half-written exe is ever left under the output's name.
// The output gets the input's permissions (an exe stays executable).
bool writeFile(const std::string& path, const Bytes& bytes, const std::string& like,
               std::string* error) {
  std::string partial = path + ".partial";
  std::error_code failed;
  // Named as the user named them: the output, or its folder.
  std::filesystem::path folder = pathOf(path).parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, failed)) {
    *error = "cannot write " + path + ": there is no folder " + folder.u8string();
    return false;
  }
  if (std::filesystem::is_directory(pathOf(path), failed)) {
    *error = "cannot write " + path + ": it is a folder; give the file to write, as " +
             (pathOf(path) / "app.exe").u8string();
    return false;
  }
  {
    std::ofstream out(pathOf(partial), std::ios::binary | std::ios::trunc);
    if (out)
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out || !out.flush()) {
      out.close();
      std::filesystem::remove(pathOf(partial), failed);
      *error = "cannot write " + path + " (its folder takes no new file)";
      return false;
    }
  }
  std::filesystem::permissions(pathOf(partial), std::filesystem::status(pathOf(like), failed).permissions(),
                               failed);
  // Replaces an earlier output on every system.
  std::filesystem::rename(pathOf(partial), pathOf(path), failed);
  if (failed) {
    std::filesystem::remove(pathOf(partial), failed);
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

int refuse(const std::string& message, int status) {
  std::cerr << "pellworth-brand: " << message << "\n";
  return status;
}

}  // namespace

int brand(const std::vector<std::string>& arguments) {
  BrandOptions options;
  bool help = false;
  std::string error;
  if (!parseBrandOptions(arguments, &options, &help, &error))
    return refuse(error + "\n" + kBrandUsage, 2);
  if (help) {
    std::cout << "pellworth-brand " << kBrandToolRelease << "\n" << kBrandUsage;
    return 0;
  }
  // The output must not take the place of the input: the same name, or
  // another name of the same file (a link, another letter case).
  std::error_code failed;
  if (options.input == options.output ||
      std::filesystem::equivalent(pathOf(options.input), pathOf(options.output), failed))
    return refuse("the output must be another file than the input (" + options.input + ")", 2);

  std::vector<IconImage> icon;
  if (!options.icon.empty()) {
    Bytes iconFile;
    if (!readFile(options.icon, &iconFile))
      return refuse("--icon: no icon file at " + options.icon, 1);
    if (!readIconFile(iconFile, &icon, &error))
      return refuse("--icon: " + options.icon + " " + error, 1);
  }
  Bytes input;
  if (!readFile(options.input, &input))
    return refuse("cannot read " + options.input, 1);
  LauncherImage image;
  if (!readLauncherImage(input, &image, &error))
    return refuse(options.input + " " + error, 1);
  Bytes output = withResources(image, brandedResources(image, options, icon));
  if (!writeFile(options.output, output, options.input, &error))
    return refuse(error, 1);
  std::cout << "pellworth-brand: wrote " << options.output << "\n";
  return 0;
}

// The arguments as UTF-8: Windows gives a program's main() its arguments in
// the ANSI code page, which cannot hold every text, and wmain() in UTF-16.
#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(utf16ToUtf8(reinterpret_cast<const char16_t*>(argv[i])));
  return brand(arguments);
}
#else
int main(int argc, char** argv) {
  return brand(std::vector<std::string>(argv + 1, argv + argc));
}
#endif

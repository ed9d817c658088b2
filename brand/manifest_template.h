#ifndef PELLWORTH_BRAND_MANIFEST_TEMPLATE_H_
#define PELLWORTH_BRAND_MANIFEST_TEMPLATE_H_

// The launcher's application manifest, with @NAME@ for what a build or a
// brand fills in. The build (cmake/launcher.cmake) reads the two texts from
// this file too, between their R"manifest( and )manifest" marks, so that the
// manifest of a branded build and that of pellworth-brand are one.

// The DPI block goes in place of @PELLWORTH_MANIFEST_DPI@, or nothing for a
// launcher that is not DPI aware. Per-monitor awareness, declared as the java
// command declares it: the 2016 element for Windows 10 1607 on, the 2005 one
// for Windows 8.1 and the first Windows 10 versions.
constexpr char kManifestDpiBlock[] = R"manifest(  <asmv3:application xmlns:asmv3="urn:schemas-microsoft-com:asm.v3">
    <asmv3:windowsSettings>
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/PM</dpiAware>
      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>
    </asmv3:windowsSettings>
  </asmv3:application>
)manifest";

constexpr char kManifestTemplate[] = R"manifest(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity version="@PELLWORTH_MANIFEST_VERSION@" processorArchitecture="@PELLWORTH_ARCHITECTURE@" name="@PELLWORTH_MANIFEST_NAME@" type="win32"/>
  <description>@PELLWORTH_MANIFEST_DESCRIPTION@</description>
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="@PELLWORTH_ARCHITECTURE@" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="asInvoker" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>
      <supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>
      <supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>
      <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>
    </application>
  </compatibility>
@PELLWORTH_MANIFEST_DPI@</assembly>
)manifest";

#endif  // PELLWORTH_BRAND_MANIFEST_TEMPLATE_H_

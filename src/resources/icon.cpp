// The program's icon (resource 1): a letter standing in an open envelope.
// Few, heavy shapes so that it stays legible from 16 to 48 pixels.
#include "resources/ids.h"
#include "resources/resources.h"

namespace olv::res {
namespace {

constexpr PCSZ envelopeSvg = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
  <rect x="3" y="17" width="42" height="28" rx="3" fill="#b97d1c" stroke="#6b4610" stroke-width="2"/>
  <rect x="10" y="4" width="28" height="30" fill="#ffffff" stroke="#45576b" stroke-width="2"/>
  <path d="M15 11h18M15 17h18M15 23h12" stroke="#3f6fb5" stroke-width="3" stroke-linecap="round"/>
  <path d="M3 20l21 14 21-14v22a3 3 0 0 1-3 3H6a3 3 0 0 1-3-3z" fill="#f3c35a" stroke="#6b4610" stroke-width="2" stroke-linejoin="round"/>
  <path d="M4 44l15-13M44 44l-15-13" stroke="#6b4610" stroke-width="2" stroke-linecap="round"/>
</svg>
)svg";

} // namespace

constexpr ICONRESOURCE programIcon{ids::programResource, envelopeSvg};

} // namespace olv::res

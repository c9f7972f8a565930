// The platform-services stand-ins live here; this unit keeps the library non-empty until they land.
namespace sdk {
const char* Version() { return "0.1"; }
}

/*
 * Sends desktop notifications as blocking D-Bus method calls. The first Show opens a private
 * connection to the session bus and registers on it; later calls reuse that connection until the
 * destructor closes it. A failed attempt stores nothing, so the next Show tries again.
 */
#include "engine/services/NotificationDbus.hpp"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>

namespace eng {

namespace {
constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* Path = "/org/freedesktop/Notifications";
constexpr int ReplyMs = 2000;

// libdbus falls back to starting a bus through X11 when none is named; a game must not do that, so the
// address is found here and opened directly.
std::string SessionBusAddress() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return {};
  struct stat st {};
  const std::string bus = std::string(runtime) + "/bus";
  // The path must be an existing socket; a leftover plain file there counts as no bus.
  if (::stat(bus.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return {};
  return "unix:path=" + bus;
}

// libdbus takes the address of the char pointer, not the pointer itself, and copies the text into
// the message.
bool AppendString(DBusMessageIter& it, const std::string& text) {
  const char* p = text.c_str();
  return dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &p);
}
}  // namespace

// A private connection has to be closed by its owner before the last reference is dropped.
NotificationDbus::~NotificationDbus() {
  if (!connection_) return;
  auto* c = static_cast<DBusConnection*>(connection_);
  dbus_connection_close(c);
  dbus_connection_unref(c);
}

bool NotificationDbus::Connect() {
  if (connection_) return true;
  const std::string address = SessionBusAddress();
  if (address.empty()) return false;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* c = dbus_connection_open_private(address.c_str(), &error);
  // Registering gives the connection its name on the bus, which must happen before other messages
  // are sent. If it fails, the open connection is closed and released here because `connection_`
  // does not own it yet.
  if (c && !dbus_bus_register(c, &error)) {
    dbus_connection_close(c);
    dbus_connection_unref(c);
    c = nullptr;
  }
  dbus_error_free(&error);
  if (!c) return false;
  // With this setting on, libdbus would end the whole process when the bus goes away.
  dbus_connection_set_exit_on_disconnect(c, false);
  connection_ = c;
  return true;
}

bool NotificationDbus::Show(const std::string& title, const std::string& text, bool urgent) {
  if (!Connect()) return false;
  auto* c = static_cast<DBusConnection*>(connection_);
  DBusMessage* call = dbus_message_new_method_call(Service, Path, Service, "Notify");
  if (!call) return false;
  DBusMessageIter args, array, dict, entry, variant;
  dbus_message_iter_init_append(call, &args);
  // Zero means that no earlier notification is replaced, and an expiry of -1 leaves the display
  // time to the notification service.
  const dbus_uint32_t replaces = 0;
  const dbus_int32_t expires = -1;
  const unsigned char urgency = urgent ? 2 : 1;
  const char* urgencyKey = "urgency";
  // Arguments must follow the order of the Notify signature: application name, replaced id, icon,
  // title, text, actions, hints, expiry. The actions array is empty but still has to be present.
  bool ok = AppendString(args, "Quarn") &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) && AppendString(args, "") &&
            AppendString(args, title) && AppendString(args, text);
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &array) &&
       dbus_message_iter_close_container(&args, &array);
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict) &&
       dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
       dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &urgencyKey) &&
       dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "y", &variant) &&
       dbus_message_iter_append_basic(&variant, DBUS_TYPE_BYTE, &urgency) &&
       dbus_message_iter_close_container(&entry, &variant) &&
       dbus_message_iter_close_container(&dict, &entry) && dbus_message_iter_close_container(&args, &dict);
  ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expires);
  DBusMessage* reply = nullptr;
  if (ok) {
    DBusError error;
    dbus_error_init(&error);
    // Blocks the calling thread for up to ReplyMs, 2 seconds. A timeout or an error reply gives
    // null, which becomes false below.
    reply = dbus_connection_send_with_reply_and_block(c, call, ReplyMs, &error);
    dbus_error_free(&error);
  }
  dbus_message_unref(call);
  if (!reply) return false;
  dbus_message_unref(reply);
  return true;
}

}  // namespace eng

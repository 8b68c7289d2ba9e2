#pragma once
// The user-variable replies, least form: they store what the server sent in the local account.
// "zs": def id, value. "zg": count, then count groups of def id, a skipped field and value.
class XtReader;

class UserVarHandler {
 public:
  static void HandleSet(XtReader& reader);
  static void HandleList(XtReader& reader);
};

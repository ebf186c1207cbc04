#include "zkKh/tables.h"

namespace zkKh {

using namespace db::decl;

std::vector<db::TableDecl> tables() {
  // Column order as the readers of "select *" expect it. myID carries the row's tree
  // code; as the key it also stops a schema upgrade from adding a function twice.
  db::TableDecl sysFunc{
      "tSysFunc",
      {
          text("myID", 20, true),
          number("Upper_ID", "0"),
          text("Local_ID", 20),
          text("model_name", 50),
          text("model_name_0", 50),
          text("model_name_1", 50),
          text("model_name_2", 50),
          number("noUse_", "0"),
          number("noPower_", "0"),
          number("SerialNo"),
          number("next_", "0"),
          number("addList_", "0"),
          text("model_memo", 100),
          number("SecondPass", "0"),
          // Held in the stored form of user passwords (salted hash), hence the width.
          text("Password", 128),
      },
      {"myID"},
      {},
  };
  return {sysFunc};
}

}  // namespace zkKh

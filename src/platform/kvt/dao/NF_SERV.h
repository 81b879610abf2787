#pragma once
// TNF_SERV: the activity codes of one service note as the NFS-e files give them, in the order the
// service writers try them against the city's municipal activities.

#include <string>

namespace escrita {

struct TNF_SERV {
  std::string CodAtividadeUnificado;  // the unified activity code
  std::string CodAtividade;           // the activity code
  std::string CodServico;             // the service code
  std::string CodAtividadeServico;    // the activity-of-service code
};

}  // namespace escrita

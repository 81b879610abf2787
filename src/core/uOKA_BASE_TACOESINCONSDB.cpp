/*
 * Reads a column of the current plan row, named by the caller, and returns its integer or one of
 * two integers chosen by its yes/no value.
 */
#include "core/uOKA_BASE_TACOESINCONSDB.h"

#include "platform/kvt/Dialogos.h"

namespace escrita {

bool TOKA_BASE_TACOESINCONS::ExisteConfiguracao() { return false; }

int TOKA_BASE_TACOESINCONS::GetConfBool(const std::string& prCampo, int prSim, int prNao) {
  return FieldByName(prCampo).AsBoolean() ? prSim : prNao;
}

int TOKA_BASE_TACOESINCONS::GetConfBoolToAll(const std::string& prCampo) {
  return GetConfBool(prCampo, mrYesToAll, mrNoToAll);
}

int TOKA_BASE_TACOESINCONS::GetConfInt(const std::string& prCampo) { return FieldByName(prCampo).AsInteger(); }

}  // namespace escrita

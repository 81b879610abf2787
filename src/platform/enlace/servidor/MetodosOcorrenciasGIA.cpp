// Keys of the GIA occurrence tables.

#include <nlohmann/json.hpp>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

struct TTabelaOcorrenciaGIA_MOG {
  const char* Tabela;
  const char* CampoChave;
  const char* CampoTipo;
  const char* NomeChave;
};

// The occurrence tables whose keys this method issues; nothing else is accepted.
const TTabelaOcorrenciaGIA_MOG cTabelasOcorrenciaGIA_MOG[] = {
    {"OKA_EMP_TMOVOCO_GIASP", "BDCHAVEOCOGIASP", "BDCODTIPOOCOGIA", "OcorrenciaGIASP"},
    // The occurrences of the other states' GIA: BDORDEM within company and type.
    {"OKA_EMP_TOCOGIAES", "BDORDEM", "BDCODTIPOOCO", "OcorrenciaGIAES"},
    {"OKA_EMP_TOCOGIAPR", "BDORDEM", "BDCODTIPOOCOGIA", "OcorrenciaGIAPR"},
    {"OKA_EMP_TOCOGIARJ", "BDORDEM", "BDCODTIPOOCOGIA", "OcorrenciaGIARJ"},
    {"OKA_EMP_TOCOGIARO", "BDORDEM", "BDCODTIPOOCOGIA", "OcorrenciaGIARO"},
    // The 070 occurrences of the DAPI: BDCHAVE within company and type.
    {"OKA_EMP_TOCOMG070", "BDCHAVE", "BDCODTPOCO", "OcorrenciaDAPI070"},
};

}  // namespace

int TYKMetodosClient::GetChave_LancamentoOcorrenciasGIA(const std::string& prTabela, const std::string& prCampoChave,
                                                        const std::string& prCampos, const std::string& prValores,
                                                        int /*prChave*/, int prQtd) {
  const TTabelaOcorrenciaGIA_MOG* t = nullptr;
  for (const auto& w : cTabelasOcorrenciaGIA_MOG)
    if (SameText(prTabela, w.Tabela) && SameText(prCampoChave, w.CampoChave)) t = &w;
  if (!t) throw Exception("Tabela de ocorrências da GIA desconhecida: " + prTabela + ".");
  const auto wCampos = nlohmann::json::parse(prCampos, nullptr, false);
  const auto wValores = nlohmann::json::parse(prValores, nullptr, false);
  if (!wCampos.is_array() || !wValores.is_array() || wCampos.size() < 2 || wValores.size() < 2 ||
      !wCampos[0].is_string() || !SameText(wCampos[0].get<std::string>(), "BDCODEMP") || !wCampos[1].is_string() ||
      !SameText(wCampos[1].get<std::string>(), t->CampoTipo) || !wValores[0].is_string())
    throw Exception("Campos da chave de ocorrências da GIA inválidos.");
  const int wEmpresa = StrToIntDef(wValores[0].get<std::string>(), 0);
  if (wEmpresa <= 0) throw Exception("Empresa inválida na chave de ocorrências da GIA.");
  return ReservaChaves(t->NomeChave, wEmpresa, prQtd < 1 ? 1 : prQtd);
}

}  // namespace escrita

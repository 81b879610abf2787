// Remote methods of the registries of observations and of complementary information: the merge of
// an import session's staged rows and the codes of the session's dependent rows.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace escrita {

namespace metodosregistros {

nlohmann::json LeRequisicao(const std::string& prTexto) {
  nlohmann::json w = nlohmann::json::parse(prTexto, nullptr, false);
  if (w.is_discarded() || !w.is_object()) throw EDatabaseError("Requisição inválida: o texto não é um objeto JSON.");
  return w;
}

// A JSON value as the text the client sent ("" for null or absent).
std::string Texto(const nlohmann::json& prObj, const char* prNome) {
  if (!prObj.is_object() || !prObj.contains(prNome)) return std::string();
  const auto& v = prObj[prNome];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return std::string();
  return v.dump();
}

int Inteiro(const nlohmann::json& prObj, const char* prNome) { return StrToIntDef(Trim(Texto(prObj, prNome)), 0); }

// The first value of a one-column query as text, "Null" when there is no row or the value is null.
std::string Primeiro(TConexaoBanco& prCon, const TTextoSQL& prSQL) {
  auto w = prCon.ConsultaSQL(prSQL.Texto());
  if (w.empty() || w[0].empty() || w[0][0].IsNull()) return "Null";
  return w[0][0].AsString();
}

// The answer to a linking request: for each dependent of the request, its class name and one answer
// register per register sent, made by prResponde (which receives the sent register).
std::string RespondeDependentes(const nlohmann::json& prReq,
                                const std::function<nlohmann::ordered_json(const nlohmann::json&)>& prResponde) {
  nlohmann::ordered_json wResposta = nlohmann::ordered_json::array();
  if (!prReq.contains("Dependentes") || !prReq["Dependentes"].is_array()) return wResposta.dump();
  for (const auto& d : prReq["Dependentes"]) {
    nlohmann::ordered_json wDep;
    wDep["CLASS_NAME"] = Texto(d, "CLASS_NAME");
    wDep["Registros"] = nlohmann::ordered_json::array();
    if (d.contains("Registros") && d["Registros"].is_array())
      for (const auto& r : d["Registros"]) wDep["Registros"].push_back(prResponde(r));
    wResposta.push_back(wDep);
  }
  return wResposta.dump();
}

}  // namespace metodosregistros

void TImportacaoYKClient::AtualizarDados_Observacao(int prSessao, int /*prTerminal*/, int prEmpresa, int prReferencia,
                                                    bool /*prManual*/) {
  TTextoSQL w("EXECUTE PROCEDURE SP_INSERT_OR_UPDATE_TOBSERVACAO(");
  w << prSessao << ", " << prEmpresa << ", " << prReferencia << ")";
  Conexao().ExecSQL(w.Texto());
}

void TImportacaoYKClient::AtualizarDados_InfComplementar(int prSessao, int /*prTerminal*/, int prEmpresa,
                                                         int prReferencia, bool /*prManual*/,
                                                         bool /*prImportarCadastro*/) {
  TTextoSQL w("EXECUTE PROCEDURE SP_INSERT_OR_UPDATE_TCADINFCOM(");
  w << prSessao << ", " << prEmpresa << ", " << prReferencia << ")";
  Conexao().ExecSQL(w.Texto());
}

std::string TImportacaoYKClient::VinculaDadosObservacao(const std::string& prRequisicao) {
  using namespace metodosregistros;
  const nlohmann::json wReq = LeRequisicao(prRequisicao);
  const int wSessao = Inteiro(wReq, "Sessao");
  const bool wPorTexto = Inteiro(wReq, "TIPOBUSCA_OBS") == 1;
  return RespondeDependentes(wReq, [&](const nlohmann::json& r) {
    std::string wCodigo = "Null";
    if (wPorTexto) {
      const std::string wNome = Texto(r, "BDNOMEOBS");
      const int wEmp = Inteiro(r, "BDCODEMP");
      TTextoSQL s("SELECT FIRST 1 BDEDITCHAVE FROM TMP_OKA_BASE_TOBSERVACAO_TEMP WHERE BDSESSAO = ");
      s << wSessao << " AND COALESCE(BDCODEMP, 0) = " << wEmp << " AND BDNOMEOBS = ";
      s.Literal(wNome) << " ORDER BY BDCODOBS";
      wCodigo = Primeiro(Conexao(), s);
      if (wCodigo == "Null") {
        TTextoSQL t("SELECT FIRST 1 BDCODOBS FROM OKA_BASE_TOBSERVACAO WHERE BDNOMEOBS = ");
        t.Literal(wNome) << " AND (BDCODEMP = " << wEmp
                         << " OR BDCODEMP IS NULL) ORDER BY BDCODEMP NULLS LAST, BDCODOBS";
        wCodigo = Primeiro(Conexao(), t);
      }
    } else {
      const std::string wTexto = Trim(Texto(r, "BDCODOBS"));
      bool wNumero =
          !wTexto.empty() && wTexto.find_first_not_of("0123456789") == std::string::npos && wTexto.size() <= 9;
      if (wNumero) {
        const int wCod = StrToInt(wTexto);
        TTextoSQL s("SELECT FIRST 1 BDEDITCHAVE FROM TMP_OKA_BASE_TOBSERVACAO_TEMP WHERE BDSESSAO = ");
        s << wSessao << " AND BDCODOBS = " << wCod;
        wCodigo = Primeiro(Conexao(), s);
        if (wCodigo == "Null") {
          TTextoSQL t("SELECT BDCODOBS FROM OKA_BASE_TOBSERVACAO WHERE BDCODOBS = ");
          t << wCod;
          wCodigo = Primeiro(Conexao(), t);
        }
      }
    }
    nlohmann::ordered_json wReg;
    wReg["BDORDVINCOBS"] = r.contains("BDORDVINCOBS") ? r["BDORDVINCOBS"] : nlohmann::json("Null");
    wReg["BDCODOBS"] = wCodigo;
    return wReg;
  });
}

std::string TImportacaoYKClient::VinculaDadosInformacaoComplementar(const std::string& prRequisicao) {
  using namespace metodosregistros;
  const nlohmann::json wReq = LeRequisicao(prRequisicao);
  const int wSessao = Inteiro(wReq, "Sessao");
  const int wEmp = Inteiro(wReq, "COD_EMP");
  const bool wPorTexto = Trim(Texto(wReq, "TIPOBUSCA_INFCOMP")) == "1";
  return RespondeDependentes(wReq, [&](const nlohmann::json& r) {
    const std::string wValor = Texto(r, "BDCODINFCOM");
    // The column compared and the one answered besides the order number.
    const TTextoSQL wColuna = wPorTexto ? TTextoSQL("BDDESCINFCOM") : TTextoSQL("BDCODINFCOM");
    const TTextoSQL wOutra = wPorTexto ? TTextoSQL("BDCODINFCOM") : TTextoSQL("BDDESCINFCOM");
    std::vector<std::vector<Variant>> wLinhas;
    {
      TTextoSQL s("SELECT FIRST 1 BDEDITCHAVE, ");
      s << wOutra << " FROM TMP_OKA_BASE_TCADINFCOM_TEMP WHERE BDSESSAO = " << wSessao
        << " AND BDEDITCHAVE IS NOT NULL AND COALESCE(BDCODEMP, 0) IN (0, " << wEmp << ") AND " << wColuna << " = ";
      s.Literal(wValor) << " ORDER BY BDCODEMP DESC NULLS LAST, BDORDEMINFCOM";
      wLinhas = Conexao().ConsultaSQL(s.Texto());
    }
    if (wLinhas.empty()) {
      TTextoSQL t("SELECT FIRST 1 BDORDEMINFCOM, ");
      t << wOutra << " FROM OKA_BASE_TCADINFCOM WHERE (BDCODEMP = " << wEmp << " OR BDCODEMP IS NULL) AND " << wColuna
        << " = ";
      t.Literal(wValor) << " ORDER BY BDCODEMP NULLS LAST, BDORDEMINFCOM";
      wLinhas = Conexao().ConsultaSQL(t.Texto());
    }
    nlohmann::ordered_json wReg;
    wReg["BDORDVINCINFCOM"] = r.contains("BDORDVINCINFCOM") ? r["BDORDVINCINFCOM"] : nlohmann::json("Null");
    if (wLinhas.empty() || wLinhas[0][0].IsNull()) {
      wReg["BDORDEMINFCOM"] = "Null";
    } else {
      wReg["BDORDEMINFCOM"] = wLinhas[0][0].AsString();
      if (!wLinhas[0][1].IsNull()) wReg["BDDESCINFCOM"] = wLinhas[0][1].AsString();
    }
    return wReg;
  });
}

void TImportacaoYKClient::ExcluirInfComplementarTemporaria(int prSessao, int prOrdemInfCom) {
  TTextoSQL w("DELETE FROM TMP_OKA_BASE_TCADINFCOM_TEMP WHERE BDSESSAO = ");
  w << prSessao << " AND BDEDITCHAVE = " << prOrdemInfCom;
  Conexao().ExecSQL(w.Texto());
}

std::string TImportacaoYKClient::MontaRequisicaoVinculoRegistros(
    const std::vector<std::pair<std::string, std::string>>& prAntes, const std::vector<TElementoVinculoRegistros>& prElementos,
    const std::vector<std::pair<std::string, std::string>>& prDepois) {
  nlohmann::ordered_json wElementos = nlohmann::ordered_json::array();
  for (const TElementoVinculoRegistros& e : prElementos) {
    nlohmann::ordered_json wRegistros = nlohmann::ordered_json::array();
    for (const auto& r : e.Registros) {
      nlohmann::ordered_json o = nlohmann::ordered_json::object();
      for (const auto& [n, v] : r) o[n] = v;
      wRegistros.push_back(o);
    }
    nlohmann::ordered_json wElemento;
    wElemento["CLASS_NAME"] = e.Classe;
    wElemento["Registros"] = wRegistros;
    wElementos.push_back(wElemento);
  }
  nlohmann::ordered_json wReq = nlohmann::ordered_json::object();
  for (const auto& [n, v] : prAntes) wReq[n] = nlohmann::ordered_json::parse(v);
  wReq["Dependentes"] = wElementos;
  for (const auto& [n, v] : prDepois) wReq[n] = nlohmann::ordered_json::parse(v);
  return wReq.dump();
}

bool TImportacaoYKClient::LeRespostaVinculoRegistros(const std::string& prResposta,
                                                     std::vector<TElementoRespostaVinculo>& prElementos) {
  prElementos.clear();
  const nlohmann::json wAns = nlohmann::json::parse(prResposta, nullptr, false);
  if (!wAns.is_array()) return false;
  auto wTexto = [](const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return std::string("Null");
    return v.dump();
  };
  for (const auto& e : wAns) {
    TElementoRespostaVinculo w;
    w.TemClasse = e.is_object() && e.contains("CLASS_NAME");
    if (w.TemClasse) w.Classe = wTexto(e["CLASS_NAME"]);
    w.TemRegistros = e.is_object() && e.contains("Registros") && e["Registros"].is_array();
    if (w.TemRegistros) {
      for (const auto& r : e["Registros"]) {
        if (!r.is_object()) continue;
        std::map<std::string, std::string> wCampos;
        for (const auto& [n, v] : r.items()) wCampos[n] = wTexto(v);
        w.Registros.push_back(std::move(wCampos));
      }
    }
    prElementos.push_back(std::move(w));
  }
  return true;
}

}  // namespace escrita

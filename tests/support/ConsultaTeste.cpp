#include "support/ConsultaTeste.h"

#include <algorithm>
#include <memory>
#include <set>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::teste {

std::vector<std::string> Linhas(const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(prSQL, eaOpen);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next()) {
    std::string l;
    for (int i = 0; i < q->FieldCount(); ++i) {
      if (i) l += " ";
      l += q->Fields(i).IsNull() ? "null" : q->Fields(i).AsString();
    }
    w.push_back(l);
  }
  return w;
}

std::vector<std::string> Coluna(const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(prSQL, eaOpen);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next()) w.push_back(q->Fields(0).AsString());
  return w;
}

std::string TextoLinhas(TConexaoBanco& prConexao, const std::string& prSQL) {
  std::string w;
  for (const auto& l : prConexao.ConsultaSQL(prSQL)) {
    for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
    w += ";";
  }
  return w;
}

std::vector<std::string> LinhasTextoColunas(TConexaoBanco& prConexao, const std::string& prSQL) {
  std::vector<std::string> r;
  for (const auto& l : prConexao.ConsultaSQL(prSQL)) {
    std::string w;
    for (const auto& v : l) w += (w.empty() ? "" : "|") + (v.IsNull() ? std::string("-") : v.AsString());
    r.push_back(std::move(w));
  }
  return r;
}

std::vector<std::string> LinhasComoTexto(TConexaoBanco& prConexao, const std::string& prSQL) {
  std::vector<std::string> r;
  for (const auto& l : prConexao.ConsultaSQL(prSQL)) {
    std::string w;
    for (size_t i = 0; i < l.size(); ++i) {
      if (i) w += "|";
      w += l[i].IsNull() ? "-" : (l[i].VarType() == TVarType::Currency ? l[i].AsCurrency().ToFixed(2) : l[i].AsString());
    }
    r.push_back(std::move(w));
  }
  return r;
}

std::map<std::string, std::vector<std::string>> RetratoBanco(TConexaoBanco& prConexao) {
  std::map<std::string, std::vector<std::string>> w;
  // Persistent tables only (relation type 0): the session and work tables are the connection's.
  for (const auto& t : prConexao.ConsultaSQL(
           "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
           "RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0")) {
    const std::string wTabela = t[0].AsString();
    std::vector<std::string> wLinhas;
    for (const auto& l : prConexao.ConsultaSQL("SELECT * FROM " + wTabela)) {
      std::string r;
      for (const auto& v : l) r += (v.IsNull() ? std::string("null") : v.AsString()) + "|";
      wLinhas.push_back(r);
    }
    if (wLinhas.empty()) continue;
    std::sort(wLinhas.begin(), wLinhas.end());
    w[wTabela] = std::move(wLinhas);
  }
  return w;
}

std::string DiferencasRetrato(const std::map<std::string, std::vector<std::string>>& prAntes,
                              const std::map<std::string, std::vector<std::string>>& prDepois) {
  std::set<std::string> wTabelas;
  for (const auto& [t, l] : prAntes) wTabelas.insert(t);
  for (const auto& [t, l] : prDepois) wTabelas.insert(t);
  std::string w;
  for (const std::string& t : wTabelas) {
    const auto a = prAntes.find(t), d = prDepois.find(t);
    const size_t na = a == prAntes.end() ? 0 : a->second.size(), nd = d == prDepois.end() ? 0 : d->second.size();
    if (na == nd && (na == 0 || a->second == d->second)) continue;
    w += t + ": " + std::to_string(na) + " -> " + std::to_string(nd) + "\n";
  }
  return w;
}

}  // namespace escrita::teste

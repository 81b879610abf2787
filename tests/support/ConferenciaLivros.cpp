#include "support/ConferenciaLivros.h"

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace escrita::teste {

const std::vector<TTabelaVinculoLancamento>& TabelasVinculoLancamento() {
  // The owner columns come in the owner's key order; company first, always BDCODEMP on both sides.
  static const std::vector<TTabelaVinculoLancamento> w = {
      // Item lines.
      {"TOL_OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", {{"BDCHAVEENT", "BDCHAVE"}, {"BDORDEM", "BDORDEM"}}},
      {"TOL_OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", {{"BDCHAVESAI", "BDCHAVE"}, {"BDORDEM", "BDORDEM"}}},
      {"TOL_OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERITENS", {{"BDCHAVESER", "BDCHAVE"}, {"BDORDEM", "BDORDEM"}}},
      // Other documents.
      {"TOL_OKA_EMP_TMOVDEMAISDOC", "OKA_EMP_TMOVDEMAISDOC_F100", {{"BDCHAVEDEMDOC", "BDCHAVE"}}},
      // Settlements of installments.
      {"TOL_OKA_EMP_TMOVENTPARPGTO",
       "OKA_EMP_TMOVENTPARPGTO",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEMPAR", "BDORDEMPAR"}, {"BDCODPGTOPAR", "BDCODPGTOPAR"}}},
      {"TOL_OKA_EMP_TMOVSAIPARPGTO",
       "OKA_EMP_TMOVSAIPARPGTO",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEMPAR", "BDORDEMPAR"}, {"BDCODPGTOPAR", "BDCODPGTOPAR"}}},
      {"TOL_OKA_EMP_TMOVSERPARPGTO",
       "OKA_EMP_TMOVSERPARPGTO",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEMPAR", "BDORDEMPAR"}, {"BDCODPGTOPAR", "BDCODPGTOPAR"}}},
      {"TOL_OKA_EMP_TMOVF100PARPGTO",
       "OKA_EMP_TMOVF100PARPGTO",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEMPAR", "BDORDEMPAR"}, {"BDCODPGTOPAR", "BDCODPGTOPAR"}}},
      // Grouped settlements: members of several kinds (BDTIPOMOV) and the group's total.
      {"TOL_OKA_EMP_TCONTABAGRUPBXPARC", nullptr, {{"BDORDEMAGRUP", nullptr}, {"BDCHAVELAN", nullptr},
                                                   {"BDTIPOMOV", nullptr}, {"BDTOTALIZADOR", nullptr}}},
      // Apportionment lines.
      {"TOL_OKA_EMP_TMOVRATENT",
       "OKA_EMP_TMOVRATENT",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEM", "BDORDEM"}, {"BDORDEMRAT", "BDORDEMRAT"}}},
      {"TOL_OKA_EMP_TMOVRATSAI",
       "OKA_EMP_TMOVRATSAI",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEM", "BDORDEM"}, {"BDORDEMRAT", "BDORDEMRAT"}}},
      {"TOL_OKA_EMP_TMOVRATSER",
       "OKA_EMP_TMOVRATSER",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEM", "BDORDEM"}, {"BDORDEMRAT", "BDORDEMRAT"}}},
      {"TOL_OKA_EMP_TMOVRATDEMDOC", "OKA_EMP_TMOVRATDEMDOC", {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEMRAT", "BDORDEMRAT"}}},
      {"TOL_OKA_EMP_TMOVRATREDZVARCFOP",
       "OKA_EMP_TMOVRATREDZVARCFOP",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEMVARCFOP", "BDORDEMVARCFOP"}, {"BDORDEMRAT", "BDORDEMRAT"}}},
      {"TOL_OKA_EMP_TMOVRATOPEIMOBI",
       "OKA_EMP_TMOVRATOPEIMOBI",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEMRAT", "BDORDEMRAT"}}},
      {"TOL_OKA_EMP_TMOVRATOPEIMOBIPGTO",
       "OKA_EMP_TMOVRATOPEIMOBIPGTO",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEMPGTO", "BDORDEMPGTO"}, {"BDORDEMRAT", "BDORDEMRAT"}}},
      // Per-CFOP lines of Redução Z readings.
      {"TOL_OKA_EMP_TREDZVARCFOP",
       "OKA_EMP_TREDZVARCFOP",
       {{"BDCHAVECFOP", "BDCHAVE"}, {"BDORDEMVARCFOP", "BDORDEMVARCFOP"}}},
      // Federal payment slips (the CPRB account of block P reads them).
      {"TOL_RAMSO_PROV_DARF", "TDARFPADRAO", {{"BDCHAVEDARF", "BDCHAVEDARF"}}},
      // Their payments (the taxes conference reads them).
      {"TOL_RAMSO_PAG_DARF", "TDARFGERPGTO", {{"BDCHAVEDARF", "BDCHAVEDARF"}, {"BDCHAVEPGTODARF", "BDORDEM"}}},
      // Real-estate operations and their payments.
      {"TOL_OKA_EMP_TMOVOPIMOB_F200", "OKA_EMP_TMOVOPIMOBILIARIA_F200", {{"BDCHAVELAN", "BDCHAVE"}}},
      {"TOL_OKA_EMP_TMOVOPIMOBI_F200_PG",
       "OKA_EMP_TMOVOPIMOBI_F200_PGTO",
       {{"BDCHAVELAN", "BDCHAVE"}, {"BDORDEMPGTO", "BDORDEMPGTO"}}},
      // Postings of the assessed values of the IPI, CIAP, IRPJ/CSLL, SPED ICMS and GIA-SP worksheets: the header of the
      // period code and reference.
      {"TOL_OKA_EMP_TIPIGER", "OKA_EMP_TIPIGER", {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TCIAPGER",
       "OKA_EMP_TCIAPGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TIRLPGER",
       "OKA_EMP_TIRLPGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TICMSSPEDGER",
       "OKA_EMP_TICMSSPEDGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TGIASPGER",
       "OKA_EMP_TGIASPGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TDIMESCGER",
       "OKA_EMP_TDIMESCGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TGIAMGGER",
       "OKA_EMP_TGIAMGGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TGIAPRGER",
       "OKA_EMP_TGIAPRGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TDACONGER",
       "OKA_EMP_TDACONGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TGIARJGER",
       "OKA_EMP_TGIARJGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TGIAROGER",
       "OKA_EMP_TGIAROGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      {"TOL_OKA_EMP_TGIASTGER",
       "OKA_EMP_TGIASTGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}}},
      // The GIA-ES: one calculation per assessment type.
      {"TOL_OKA_EMP_TGIAESGER",
       "OKA_EMP_TGIAESGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}, {"BDTIPOAPU", "BDTIPOAPU"}}},
      // The special regimes of the DIME: the row by its order.
      {"TOL_OKA_EMP_TDIMEGERREGESP", "OKA_EMP_TDIMEGERREGESP", {{"BDCHAVELAN", "BDORDEMREGESP"}}},
      {"TOL_OKA_EMP_TCREDESTOQF150", "OKA_EMP_TCREDESTOQF150", {{"BDCHAVEF150", "BDCHAVE"}}},
      {"TOL_OKA_EMP_TBLOCOMGER",
       "OKA_EMP_TBLOCOMGER",
       {{"BDCODPERIODO", "BDCODPERIODO"}, {"BDREFERENCIA", "BDREFERENCIA"}, {"BDRETIFICADORA", "BDRETIFICADORA"}}},
  };
  return w;
}

namespace ConferenciaLivros_ {

int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }
std::string Texto(const Variant& v) { return v.IsNull() ? std::string("null") : v.AsString(); }
std::string Moeda(const Currency& c) { return c.ToFixed(4, '.'); }

bool ExisteColuna(TConexaoBanco& prConexao, const char* prTabela, const char* prColuna) {
  TTextoSQL w("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ");
  w.Literal(prTabela);
  w << " and RDB$FIELD_NAME = ";
  w.Literal(prColuna);
  return prConexao.ValorSQL(w.Texto()).AsInt64Def() > 0;
}

struct TLancamentoConferido {
  int Empresa = 0;
  int Chave = 0;
  Variant Transacao;
  int Debito = 0;
  int Credito = 0;
  Currency Valor;
  std::string Data;
};

std::string Descreve(const TLancamentoConferido& l) {
  std::ostringstream s;
  s << "posting " << l.Empresa << "/" << l.Chave << " (transaction " << Texto(l.Transacao) << ", " << l.Data
    << ", D " << l.Debito << " C " << l.Credito << ", " << Moeda(l.Valor) << ")";
  return s.str();
}

struct TVinculo {
  std::string Tabela;
  int Empresa = 0;
  int EmpresaNab = 0;
  int Chave = 0;
  std::string Detalhe;  // the columns that find the fiscal row
  int Livros() const { return EmpresaNab > 0 ? EmpresaNab : Empresa; }
};

std::string Descreve(const TVinculo& v) {
  std::ostringstream s;
  s << v.Tabela << " (BDCODEMP " << v.Empresa << ", BDCODEMPNAB " << v.EmpresaNab << ", BDCHAVE " << v.Chave
    << v.Detalhe << ")";
  return s.str();
}

// The columns after BDCODEMP, BDCODEMPNAB and BDCHAVE of a link row read with its table's key.
std::string Detalhe(const TTabelaVinculoLancamento& t, const std::vector<Variant>& r) {
  std::string w;
  for (size_t i = 0; i < t.Chave.size(); ++i) w += std::string(", ") + t.Chave[i].first + " " + Texto(r[3 + i]);
  return w;
}

std::vector<TVinculo> LeVinculos(TConexaoBanco& prConexao) {
  std::vector<TVinculo> wVinculos;
  for (const auto& t : TabelasVinculoLancamento()) {
    if (!prConexao.ExisteTabela(t.Tabela)) continue;
    TTextoSQL w("select BDCODEMP, BDCODEMPNAB, BDCHAVE");
    for (const auto& [wColuna, wDono] : t.Chave) {
      (void)wDono;
      w << ", ";
      w.Identificador(wColuna);
    }
    w << " from ";
    w.Identificador(t.Tabela);
    w << " order by BDCODEMP, BDCHAVE";
    for (const auto& r : prConexao.ConsultaSQL(w.Texto())) {
      TVinculo v;
      v.Tabela = t.Tabela;
      v.Empresa = Inteiro(r[0]);
      v.EmpresaNab = Inteiro(r[1]);
      v.Chave = Inteiro(r[2]);
      v.Detalhe = Detalhe(t, r);
      wVinculos.push_back(std::move(v));
    }
  }
  return wVinculos;
}

::testing::AssertionResult Resultado(const std::vector<std::string>& prFalhas, const char* prTitulo) {
  if (prFalhas.empty()) return ::testing::AssertionSuccess();
  auto r = ::testing::AssertionFailure();
  r << prTitulo << " (" << prFalhas.size() << "):";
  for (const auto& f : prFalhas) r << "\n  " << f;
  return r;
}

}  // namespace ConferenciaLivros_

std::vector<std::string> FalhasLivros(TConexaoBanco& prConexao) {
  using namespace ConferenciaLivros_;
  std::vector<std::string> wFalhas;

  std::map<std::pair<int, int>, TLancamentoConferido> wLancamentos;
  for (const auto& r : prConexao.ConsultaSQL("select BDCODEMP, BDCHAVE, BDTRANSACAO, BDDEBITO, BDCREDITO, BDVALOR, "
                                             "BDDATA from QNAB_EMPRESAS_TLAN order by BDCODEMP, BDCHAVE")) {
    TLancamentoConferido l;
    l.Empresa = Inteiro(r[0]);
    l.Chave = Inteiro(r[1]);
    l.Transacao = r[2];
    l.Debito = Inteiro(r[3]);
    l.Credito = Inteiro(r[4]);
    l.Valor = r[5].IsNull() ? Currency() : r[5].AsCurrency();
    l.Data = Texto(r[6]);
    wLancamentos.emplace(std::make_pair(l.Empresa, l.Chave), std::move(l));
  }
  const std::vector<TVinculo> wVinculos = LeVinculos(prConexao);

  // Links by the posting they name (books, key), and by key alone (to tell where a lost one went).
  std::map<std::pair<int, int>, std::vector<const TVinculo*>> wPorLancamento;
  std::map<int, std::vector<const TVinculo*>> wPorChave;
  for (const auto& v : wVinculos) {
    wPorLancamento[{v.Livros(), v.Chave}].push_back(&v);
    wPorChave[v.Chave].push_back(&v);
  }

  for (const auto& [k, l] : wLancamentos) {
    auto it = wPorLancamento.find(k);
    if (it == wPorLancamento.end()) {
      std::string f = Descreve(l) + ": no link row names it";
      auto c = wPorChave.find(l.Chave);
      if (c != wPorChave.end()) {
        f += "; links of the same key name other books:";
        for (const TVinculo* v : c->second) f += " " + Descreve(*v);
      }
      wFalhas.push_back(f);
    } else if (it->second.size() > 1) {
      std::string f = Descreve(l) + ": named by " + std::to_string(it->second.size()) + " link rows:";
      for (const TVinculo* v : it->second) f += " " + Descreve(*v);
      wFalhas.push_back(f);
    }
    if (l.Transacao.IsNull()) wFalhas.push_back(Descreve(l) + ": no transaction number");
  }
  for (const auto& v : wVinculos)
    if (!wLancamentos.count({v.Livros(), v.Chave}))
      wFalhas.push_back("link " + Descreve(v) + ": no posting " + std::to_string(v.Livros()) + "/" +
                        std::to_string(v.Chave));

  // Debits and credits of each transaction of each company's books.
  struct TSaldo {
    Currency Debitos, Creditos;
    std::vector<int> Chaves;
  };
  std::map<std::pair<int, int64_t>, TSaldo> wTransacoes;
  for (const auto& [k, l] : wLancamentos) {
    if (l.Transacao.IsNull()) continue;
    TSaldo& s = wTransacoes[{l.Empresa, l.Transacao.AsInt64Def()}];
    if (l.Debito > 0) s.Debitos += l.Valor;
    if (l.Credito > 0) s.Creditos += l.Valor;
    s.Chaves.push_back(l.Chave);
  }
  for (const auto& [k, s] : wTransacoes) {
    if (s.Debitos == s.Creditos) continue;
    std::ostringstream f;
    f << "transaction " << k.second << " of company " << k.first << ": debits " << Moeda(s.Debitos)
      << ", credits " << Moeda(s.Creditos) << " (postings";
    for (int c : s.Chaves) f << " " << c;
    f << ")";
    wFalhas.push_back(f.str());
  }

  // Account-update rows, one per posting.
  std::set<std::pair<int, int>> wAtualizacoes;
  for (const auto& r : prConexao.ConsultaSQL("select distinct BDCODEMP, BDCHAVELAN from TOL_UPDATE_CONTA"))
    wAtualizacoes.insert({Inteiro(r[0]), Inteiro(r[1])});
  for (const auto& [k, l] : wLancamentos)
    if (!wAtualizacoes.count(k)) wFalhas.push_back(Descreve(l) + ": no TOL_UPDATE_CONTA row");
  for (const auto& k : wAtualizacoes)
    if (!wLancamentos.count(k))
      wFalhas.push_back("TOL_UPDATE_CONTA " + std::to_string(k.first) + "/" + std::to_string(k.second) +
                        ": no posting");
  return wFalhas;
}

std::vector<std::string> FalhasDonosVinculos(TConexaoBanco& prConexao) {
  using namespace ConferenciaLivros_;
  std::vector<std::string> wFalhas;
  for (const auto& t : TabelasVinculoLancamento()) {
    if (!t.Dono || !prConexao.ExisteTabela(t.Tabela) || !prConexao.ExisteTabela(t.Dono)) continue;
    bool wColunas = true;
    for (const auto& [wColuna, wDono] : t.Chave)
      if (!ExisteColuna(prConexao, t.Dono, wDono)) {
        wFalhas.push_back(std::string("owner ") + t.Dono + " of " + t.Tabela + " has no column " + wDono);
        wColunas = false;
      }
    if (!wColunas) continue;
    // A link column left empty names no particular row of the owner (any one will do).
    TTextoSQL w("select v.BDCODEMP, v.BDCODEMPNAB, v.BDCHAVE");
    for (const auto& [wColuna, wDono] : t.Chave) {
      (void)wDono;
      w << ", v.";
      w.Identificador(wColuna);
    }
    w << " from ";
    w.Identificador(t.Tabela);
    w << " v where not exists (select 1 from ";
    w.Identificador(t.Dono);
    w << " o where o.BDCODEMP = v.BDCODEMP";
    for (const auto& [wColuna, wDono] : t.Chave) {
      w << " and (v.";
      w.Identificador(wColuna);
      w << " is null or o.";
      w.Identificador(wDono);
      w << " = v.";
      w.Identificador(wColuna);
      w << ")";
    }
    w << ") order by v.BDCODEMP, v.BDCHAVE";
    for (const auto& r : prConexao.ConsultaSQL(w.Texto())) {
      TVinculo v;
      v.Tabela = t.Tabela;
      v.Empresa = Inteiro(r[0]);
      v.EmpresaNab = Inteiro(r[1]);
      v.Chave = Inteiro(r[2]);
      v.Detalhe = Detalhe(t, r);
      wFalhas.push_back("link " + Descreve(v) + ": no " + t.Dono + " row");
    }
  }
  return wFalhas;
}

::testing::AssertionResult LivrosConferem(TConexaoBanco& prConexao) {
  return ConferenciaLivros_::Resultado(FalhasLivros(prConexao), "the books do not agree");
}

::testing::AssertionResult VinculosTemDono(TConexaoBanco& prConexao) {
  return ConferenciaLivros_::Resultado(FalhasDonosVinculos(prConexao), "links of postings without their fiscal row");
}

}  // namespace escrita::teste

// Staged rows of a session table whose amounts default to zero (the entries' original taxes) keep
// every value they were given: a zero left out of the insert is stored as zero by the default, a
// null amount stays null, any other amount, integer or text is stored as given; rows of many
// shapes (past the statements one object prepares for its zeros) too. The same rows written to
// the company's own table, which has no default, are stored alike.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace GravacaoZerosSessaoTest_ {

constexpr int cSessao = 71;
// Amounts of the table (defaulted to zero in its session copy), an integer and a text column (no
// default anywhere).
const char* const cColunas[] = {"BDBCICMS", "BDVLRICMS", "BDVLRIPI", "BDBCST", "BDFCPRETIDO", "BDVLRFCP",
                                "BDORIGEMPROD", "BDCODCSTICMS"};
constexpr size_t cQtd = std::size(cColunas);

TDAOFactory* ImpostosOriginais() {
  return TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbImpostoOriginal", "OKA_EMP_TMOVPROENTIMPORI", 0,
                             tpTable, "");
}

// The row's columns as the database holds them, as the engine writes them as text ("<null>" when
// null), each followed by "|".
std::string Gravados(TConexaoBanco& c, const std::string& prTabela, const std::string& prOnde) {
  std::string wSel;
  for (const char* k : cColunas) wSel += std::string(wSel.empty() ? "" : ", ") + "CAST(" + k + " AS VARCHAR(40))";
  auto l = c.ConsultaSQL("SELECT " + wSel + " FROM " + prTabela + " WHERE " + prOnde);
  if (l.size() != 1) return "<" + std::to_string(l.size()) + " linhas>";
  std::string w;
  for (const auto& v : l[0]) w += (v.IsNull() ? std::string("<null>") : v.AsString()) + "|";
  return w;
}

TEST(GravacaoZerosSessao, EachStagedValueIsStoredAsGivenAndAsTheCompanysTableStoresIt) {
  const Variant Z(Currency(0)), N;
  struct TLinha {
    std::string Caso;
    std::vector<Variant> Valores;
    std::string Esperado;
  };
  std::vector<TLinha> wLinhas = {
      {"zeros e nulos alternados",
       {Currency::Parse("1.234,56"), Z, N, Z, N, Z, Variant(0), Variant("0")},
       "1234.5600|0.0000|<null>|0.0000|<null>|0.0000|0|0|"},
      {"todos zero", {Z, Z, Z, Z, Z, Z, Variant(0), Variant("00")}, "0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|0|00|"},
      {"todos nulos", {N, N, N, N, N, N, N, N}, "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|"},
      {"zeros de outros tipos",
       {Variant(0), Variant(0.0), Variant(-0.0), Variant("0"), Z, Variant(0), Variant(0), N},
       "0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|0|<null>|"},
      {"valores pequenos e negativos",
       {Currency::Parse("0,0001"), Currency::Parse("-0,01"), Variant(7), Variant(0.5), Currency(-3), Z, Variant(2),
        Variant("060")},
       "0.0001|-0.0100|7.0000|0.5000|-3.0000|0.0000|2|060|"},
  };
  // Rows of 40 shapes: the k-th one zero in amount j where bit j of k is set, else null for an odd j
  // and a value of its own for an even one.
  for (int k = 0; k < 40; ++k) {
    TLinha w{"forma " + std::to_string(k), {}, ""};
    for (int j = 0; j < 6; ++j) {
      const int wValor = k * 10 + j + 1;
      const bool wZero = (k >> j) & 1;
      w.Valores.push_back(wZero ? Z : j % 2 ? N : Variant(Currency(wValor)));
      w.Esperado += wZero ? "0.0000|" : j % 2 ? "<null>|" : std::to_string(wValor) + ".0000|";
    }
    w.Valores.push_back(Variant(k % 3));
    w.Esperado += std::to_string(k % 3) + "|";
    w.Valores.push_back(k % 2 ? Variant(std::to_string(k)) : N);
    w.Esperado += (k % 2 ? std::to_string(k) : std::string("<null>")) + "|";
    wLinhas.push_back(w);
  }
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> wSessao(ImpostosOriginais()), wEmpresa(ImpostosOriginais());
  wSessao->SetHugeFileForTpIntegracao(true);
  wSessao->SetSessaoImp(cSessao);
  int wOrdem = 0;
  for (const auto& l : wLinhas) {
    ++wOrdem;
    for (TDAOFactory* d : {wSessao.get(), wEmpresa.get()}) {
      d->Append();
      d->FN("BDCODEMP").SetAsInteger(1);
      d->FN("BDCHAVE").SetAsInteger(d == wSessao.get() ? -5 : 5);
      d->FN("BDORDEM").SetAsInteger(wOrdem);
      d->FN("BDORDEMHIST").SetAsInteger(1);
      if (d == wSessao.get()) d->FN("BDSESSAO").SetAsInteger(cSessao);
      for (size_t j = 0; j < cQtd; ++j) d->FN(cColunas[j]).SetAsVariant(l.Valores[j]);
      d->Post();
    }
  }
  wSessao->CommitRetanning();
  wEmpresa->CommitRetanning();
  for (size_t i = 0; i < wLinhas.size(); ++i) {
    SCOPED_TRACE(wLinhas[i].Caso);
    const std::string wOrdemTxt = " AND BDORDEM = " + std::to_string(i + 1);
    const std::string wNaSessao = Gravados(wCon, "TMP_OKA_EMP_TMOVENTIMPORI_TEMP",
                                           "BDSESSAO = " + std::to_string(cSessao) + " AND BDCHAVE = -5" + wOrdemTxt);
    EXPECT_EQ(wNaSessao, wLinhas[i].Esperado);
    EXPECT_EQ(wNaSessao, Gravados(wCon, "OKA_EMP_TMOVPROENTIMPORI", "BDCODEMP = 1 AND BDCHAVE = 5" + wOrdemTxt));
  }
}

// A session column of another kind with a zero default of its own (the real-estate payments'
// accounting type, an integer) keeps it: a row that leaves it null stores the default, as before.
TEST(GravacaoZerosSessao, AnIntegerSessionColumnWithItsOwnDefaultStillTakesItForANull) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> d(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbPagamentos",
                                                     "OKA_EMP_TMOVOPIMOBI_F200_PGTO", 0, tpTable, ""));
  d->SetHugeFileForTpIntegracao(true);
  d->SetSessaoImp(cSessao);
  const struct {
    int Ordem;
    Variant Tipo, Valor;
    const char* Esperado;
  } cCasos[] = {
      {1, Variant(), Variant(), "0|<null>"},
      {2, Variant(0), Variant(Currency(0)), "0|0.00"},
      {3, Variant(2), Variant(Currency::Parse("1.000,50")), "2|1000.50"},
  };
  for (const auto& c : cCasos) {
    d->Append();
    d->FN("BDSESSAO").SetAsInteger(cSessao);
    d->FN("BDCODEMP").SetAsInteger(1);
    d->FN("BDCHAVE").SetAsInteger(-9);
    d->FN("BDORDEMPGTO").SetAsInteger(c.Ordem);
    d->FN("BDDATAPGTO").SetAsVariant(Variant(EncodeDate(2024, 3, 10)));
    d->FN("BDTIPOCONTABILIZACAO").SetAsVariant(c.Tipo);
    d->FN("BDVLRPGTO").SetAsVariant(c.Valor);
    d->Post();
  }
  d->CommitRetanning();
  for (const auto& c : cCasos) {
    auto l = wCon.ConsultaSQL("SELECT CAST(BDTIPOCONTABILIZACAO AS VARCHAR(20)), CAST(BDVLRPGTO AS VARCHAR(20)) FROM "
                              "TMP_OKA_EMP_TMOVOPIMOBI_F200_PGTO_TEMP WHERE BDSESSAO = " + std::to_string(cSessao) +
                              " AND BDORDEMPGTO = " + std::to_string(c.Ordem));
    ASSERT_EQ(l.size(), 1u) << c.Ordem;
    std::string w;
    for (const auto& v : l[0]) w += std::string(w.empty() ? "" : "|") + (v.IsNull() ? "<null>" : v.AsString());
    EXPECT_EQ(w, c.Esperado) << c.Ordem;
  }
}

}  // namespace GravacaoZerosSessaoTest_

// What the row triggers of the exits' and entries' headers, items and C100/D100 rows do (the ICMS
// sharing values a header without its own takes from its C100 or D100 row, the dates a period
// re-accounting must know were written) is done by the commit of an import session once for the
// session: the documents it stores must come out as the same documents written row by row by any
// other writer, in another company, and a copy the commit refuses must leave the triggers of the
// transaction's later writes as they were. Each case runs for exits and for entries, on copies of
// the template database.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace copiasessaogatilhos_test {

// One document: key, date, its own sharing values (empty: none), and those of its C100 and D100 rows
// (empty: no row).
struct TDocumentoCopia {
  int Chave;
  const char* Data;
  const char* Propria;
  const char* C100;
  const char* D100;
};

// A header with its own values, one that takes its C100 row's, one whose C100 row has none and takes
// the D100 row's, one without any; dates from January to March.
const std::vector<TDocumentoCopia> cDocumentos = {
    {701, "2024-02-10", "1.10, 2.20, 3.30", "9, 9, 9", ""},
    {702, "2024-01-05", "", "4.40, 5.50, 6.60", "8, 8, 8"},
    {703, "2024-03-20", "", "NULL, NULL, NULL", "7.70, 8.80, 9.90"},
    {704, "2024-02-01", "", "", ""},
};

// A kind of document: its stored and staged tables, the date its period is accounted by, the commit
// of a session (the session's number and PMANTEM 1 follow).
struct TTipoCopia {
  const char* Tipo;
  const char* Cabecalho;
  const char* Data;
  const char* Commit;
};

void PrintTo(const TTipoCopia& prTipo, std::ostream* prSaida) { *prSaida << prTipo.Tipo; }

const TTipoCopia cTipos[] = {
    {"SAI", "TMOVSAI", "BDDATAEMISSAO", "SP_COMMIT_IMP_SAIDA(%, 0, 0, 1)"},
    {"ENT", "TMOVENT", "BDDATAENTRADAENT", "SP_COMMIT_IMP_ENTRADA(%, 1)"},
};

class CopiaSessaoGatilhos : public ::testing::TestWithParam<TTipoCopia> {
protected:
  teste::TBancoTeste FBanco;
  const TTipoCopia& T = GetParam();

  std::string Tabela(const std::string& prNome) const { return "OKA_EMP_" + prNome; }
  std::string Encenada(const std::string& prNome) const { return "TMP_OKA_EMP_" + prNome + "_TEMP"; }
  std::string C100() const { return std::string("TC100") + T.Tipo; }
  std::string D100() const { return std::string("TD100") + T.Tipo; }
  std::string Commit(int prSessao) const {
    std::string w = T.Commit;
    return "EXECUTE PROCEDURE " + w.replace(w.find('%'), 1, std::to_string(prSessao));
  }

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    for (int e : {1, 2, 3})
      Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (" + std::to_string(e) + ", 'Empresa " +
           std::to_string(e) + "')");
  }

  static std::string Valores(const char* prValores) {
    return *prValores ? std::string(prValores) : std::string("NULL, NULL, NULL");
  }

  // The documents of company prEmp staged in session prSessao (the C100 and D100 rows with them).
  void Encena(int prEmp, int prSessao) {
    const std::string E = std::to_string(prEmp), S = std::to_string(prSessao);
    for (const TDocumentoCopia& s : cDocumentos) {
      const std::string K = std::to_string(s.Chave);
      const std::string wCampos =
          " (BDSESSAO, BDCODEMP, BDCHAVE, BDVLR_FCP_UF_DEST, BDVLRICMS_UF_DEST, BDVLRICMS_UF_REM";
      const std::string wValores = ") VALUES (" + S + ", " + E + ", " + K + ", ";
      if (*s.C100) Exec("INSERT INTO " + Encenada(C100()) + wCampos + wValores + s.C100 + ")");
      if (*s.D100) Exec("INSERT INTO " + Encenada(D100()) + wCampos + wValores + s.D100 + ")");
      Exec("INSERT INTO " + Encenada(T.Cabecalho) + wCampos + ", " + T.Data + ", BDNUMDOCINI" + wValores +
           Valores(s.Propria) + ", '" + s.Data + "', '" + K + "')");
    }
  }

  // The same documents written row by row into company prEmp, as a screen or any other writer does.
  void GravaLinhaALinha(int prEmp) {
    const std::string E = std::to_string(prEmp);
    for (const TDocumentoCopia& s : cDocumentos) {
      const std::string K = std::to_string(s.Chave);
      const std::string wCampos = " (BDCODEMP, BDCHAVE, BDVLR_FCP_UF_DEST, BDVLRICMS_UF_DEST, BDVLRICMS_UF_REM";
      const std::string wValores = ") VALUES (" + E + ", " + K + ", ";
      if (*s.C100) Exec("INSERT INTO " + Tabela(C100()) + wCampos + wValores + s.C100 + ")");
      if (*s.D100) Exec("INSERT INTO " + Tabela(D100()) + wCampos + wValores + s.D100 + ")");
      Exec("INSERT INTO " + Tabela(T.Cabecalho) + wCampos + ", " + T.Data + ", BDNUMDOCINI" + wValores +
           Valores(s.Propria) + ", '" + s.Data + "', '" + K + "')");
    }
  }

  // Company prEmp's documents with their sharing values, C100 and D100 rows.
  std::vector<std::string> Saidas(int prEmp) {
    std::vector<std::string> w;
    const std::string wValores = "COALESCE(CAST(%.BDVLR_FCP_UF_DEST AS VARCHAR(20)), '-') || '/' || "
                                 "COALESCE(CAST(%.BDVLRICMS_UF_DEST AS VARCHAR(20)), '-') || '/' || "
                                 "COALESCE(CAST(%.BDVLRICMS_UF_REM AS VARCHAR(20)), '-')";
    const auto Com = [&](const std::string& a) {
      std::string r = wValores;
      for (size_t p = r.find('%'); p != std::string::npos; p = r.find('%')) r.replace(p, 1, a);
      return r;
    };
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "SELECT H.BDCHAVE || ' ' || H." + std::string(T.Data) + " || ' ' || TRIM(H.BDNUMDOCINI) || ' ' || " +
             Com("H") + " || ' C100 ' || IIF(C.BDCHAVE IS NULL, 'sem', " + Com("C") +
             ") || ' D100 ' || IIF(D.BDCHAVE IS NULL, 'sem', " + Com("D") + ") FROM " + Tabela(T.Cabecalho) + " H LEFT JOIN " + Tabela(C100()) +
             " C ON (C.BDCODEMP = H.BDCODEMP AND C.BDCHAVE = H.BDCHAVE) LEFT JOIN " + Tabela(D100()) +
             " D ON (D.BDCODEMP = H.BDCODEMP AND D.BDCHAVE = H.BDCHAVE) WHERE H.BDCODEMP = " +
             std::to_string(prEmp) + " ORDER BY H.BDCHAVE"))
      w.push_back(r[0].AsString());
    return w;
  }

  // The dates of company prEmp's documents the transaction noted for a period re-accounting.
  std::string Tocados(int prEmp) {
    const auto r = FBanco.Conexao().ConsultaSQL(
        "SELECT BDDATAINI || ' a ' || BDDATAFIM FROM TMP_RECONTAB_TOCADOS WHERE BDTIPO = '" + std::string(T.Tipo) +
        "' AND BDCODEMP = " + std::to_string(prEmp));
    return r.empty() ? std::string("nada") : r[0][0].AsString();
  }

  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  }
};

TEST_P(CopiaSessaoGatilhos, TheCommitStoresTheDocumentsAsTheRowByRowWritersAndNotesTheirDates) {
  TConexaoBanco& C = FBanco.Conexao();
  // Company 2 by the row triggers, company 1 by the commit of a session (an unattended review's, that
  // keeps its inconsistent documents staged), each in a transaction of its own.
  C.StartTransaction();
  GravaLinhaALinha(2);
  EXPECT_EQ(Tocados(2), "2024-01-05 a 2024-03-20");
  C.Commit();
  C.StartTransaction();
  Encena(1, 41);
  Exec(Commit(41));
  EXPECT_EQ(Tocados(1), "2024-01-05 a 2024-03-20");
  EXPECT_EQ(Tocados(2), "nada");
  C.Commit();
  const std::vector<std::string> wEsperadas = {
      "701 2024-02-10 701 1.1000/2.2000/3.3000 C100 9.0000/9.0000/9.0000 D100 sem",
      "702 2024-01-05 702 4.4000/5.5000/6.6000 C100 4.4000/5.5000/6.6000 D100 8.0000/8.0000/8.0000",
      "703 2024-03-20 703 7.7000/8.8000/9.9000 C100 -/-/- D100 7.7000/8.8000/9.9000",
      "704 2024-02-01 704 -/-/- C100 sem D100 sem"};
  EXPECT_EQ(Saidas(2), wEsperadas);
  EXPECT_EQ(Saidas(1), Saidas(2));
  for (const std::string& t : {Encenada(T.Cabecalho), Encenada(C100()), Encenada(D100())})
    EXPECT_EQ(C.ValorSQL("SELECT COUNT(*) FROM " + t + " WHERE BDSESSAO = 41").AsInt64Def(), 0) << t;
  Confere();
}

// One session of two companies (an office's run over several files), each with an inconsistent
// document the unattended review keeps staged: each company notes its own stored documents' dates,
// never the other company's nor the held document's; the held documents stay staged with their
// C100 and D100 rows, and the stored ones are those the row by row writers store.
TEST_P(CopiaSessaoGatilhos, ASessionOfTwoCompaniesNotesEachCompanysOwnDatesAndKeepsTheHeldDocumentsStaged) {
  TConexaoBanco& C = FBanco.Conexao();
  C.StartTransaction();
  Encena(1, 43);
  Encena(2, 43);
  // Company 1's January document and company 2's March one are held.
  Exec("UPDATE " + Encenada(T.Cabecalho) + " SET BDINCONSISTENTE = 1 WHERE BDSESSAO = 43 AND ((BDCODEMP = 1 AND "
       "BDCHAVE = 702) OR (BDCODEMP = 2 AND BDCHAVE = 703))");
  Exec(Commit(43));
  EXPECT_EQ(Tocados(1), "2024-02-01 a 2024-03-20");
  EXPECT_EQ(Tocados(2), "2024-01-05 a 2024-02-10");
  C.Commit();
  const auto Chaves = [&](const std::string& prTabela, const std::string& prOnde) {
    std::vector<std::string> w;
    for (const auto& r : C.ConsultaSQL("SELECT BDCODEMP || '/' || BDCHAVE FROM " + prTabela + " WHERE " + prOnde +
                                       " ORDER BY BDCODEMP, BDCHAVE"))
      w.push_back(r[0].AsString());
    return w;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(Chaves(Tabela(T.Cabecalho), "1 = 1"), (V{"1/701", "1/703", "1/704", "2/701", "2/702", "2/704"}));
  EXPECT_EQ(Chaves(Encenada(T.Cabecalho), "BDSESSAO = 43"), (V{"1/702", "2/703"}));
  EXPECT_EQ(Chaves(Encenada(C100()), "BDSESSAO = 43"), (V{"1/702", "2/703"}));
  EXPECT_EQ(Chaves(Encenada(D100()), "BDSESSAO = 43"), (V{"1/702", "2/703"}));
  // The documents stored by the session are those the row by row writers store.
  C.StartTransaction();
  GravaLinhaALinha(3);
  C.Commit();
  const V wLinhaALinha = Saidas(3);
  for (const auto& [wEmp, wRetida] : {std::pair{1, 1u}, std::pair{2, 2u}}) {
    V wEsperadas = wLinhaALinha;
    wEsperadas.erase(wEsperadas.begin() + wRetida);
    EXPECT_EQ(Saidas(wEmp), wEsperadas) << wEmp;
  }
  Confere();
}

TEST_P(CopiaSessaoGatilhos, ACopyTheCommitRefusesLeavesTheTriggersOfTheTransactionsLaterWrites) {
  TConexaoBanco& C = FBanco.Conexao();
  // Document 702 is already stored in company 1, under the key the session stages it under without
  // saying it edits it: the copy of the headers is refused.
  Exec("INSERT INTO " + Tabela(T.Cabecalho) + " (BDCODEMP, BDCHAVE, " + T.Data + ", BDNUMDOCINI) VALUES "
       "(1, 702, '2023-12-01', 'X')");
  C.StartTransaction();
  Encena(1, 42);
  EXPECT_ANY_THROW(Exec(Commit(42)));
  EXPECT_EQ(Tocados(1), "nada");
  // The transaction goes on: the same documents written row by row into company 2 take their values and
  // note their dates through the triggers.
  GravaLinhaALinha(2);
  EXPECT_EQ(Tocados(2), "2024-01-05 a 2024-03-20");
  C.Commit();
  const std::vector<std::string> wGravadas = Saidas(2);
  ASSERT_EQ(wGravadas.size(), 4u);
  EXPECT_EQ(wGravadas[1],
            "702 2024-01-05 702 4.4000/5.5000/6.6000 C100 4.4000/5.5000/6.6000 D100 8.0000/8.0000/8.0000");
  EXPECT_EQ(wGravadas[2], "703 2024-03-20 703 7.7000/8.8000/9.9000 C100 -/-/- D100 7.7000/8.8000/9.9000");
  // Nothing of the refused session was stored in company 1.
  EXPECT_EQ(Saidas(1), std::vector<std::string>{"702 2023-12-01 X -/-/- C100 sem D100 sem"});
}

INSTANTIATE_TEST_SUITE_P(ExitsAndEntries, CopiaSessaoGatilhos, ::testing::ValuesIn(cTipos),
                         [](const ::testing::TestParamInfo<TTipoCopia>& i) { return std::string(i.param.Tipo); });

}  // namespace copiasessaogatilhos_test

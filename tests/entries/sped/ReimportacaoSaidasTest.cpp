// A stored exit imported again through an importer that edits it (BDEDITCHAVE) on copies of the
// template database: the Convênio 115 items, the C510/D510 complements and the D400 details the
// exit had are replaced by the session's (none stays behind, none runs into the stored ones), the
// rows of an exit kept for the review stay staged, and no row is left without its parent. Rows are
// staged through the managers the importers write with, each confirmation as the import runs it
// (copy, then delete of the staged rows).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "entries/sped/uOKA_EMP_TD400.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uImportacaoComunicacaoTelecomunicao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace reimportacaosaidas_test {

using TCampos = std::vector<std::pair<const char*, Variant>>;

class ReimportacaoSaidas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    // Two stored exits of two companies (saved before the imports); their product lines.
    for (int e : {1, 2}) {
      Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (" + std::to_string(e) + ", 500)");
      for (int o : {1, 2})
        Exec("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM) VALUES (" + std::to_string(e) + ", 500, " +
             std::to_string(o) + ")");
      for (int o : {1, 2})
        Exec("INSERT INTO OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO) VALUES (" + std::to_string(e) +
             ", 500, " + std::to_string(o) + ", 1)");
    }
  }

  // A row staged through the manager, as an import's writer appends it.
  static void Encena(TDAOFactory* prDAO, const TCampos& prCampos) {
    prDAO->Append();
    for (const auto& [c, v] : prCampos) prDAO->FieldByName(c).SetAsVariant(v);
    prDAO->Post();
  }
  // The server's notice on a staged exit the review holds back: the exit stays for the review.
  void Aviso(int prSessao, int prEmp, int prChave) {
    const std::string k = std::to_string(prSessao) + ", " + std::to_string(prEmp) + ", " + std::to_string(prChave);
    Exec("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) VALUES (" + k +
         ", 1, 196)");
    Exec("UPDATE OR INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) VALUES (" + k +
         ", 1) MATCHING (BDSESSAO, BDCODEMP, BDCHAVE)");
  }
  // The confirmation as the importer runs it: the copy, then the delete of the staged rows.
  void Confirma(TDAOFactory* prDAO) {
    ASSERT_TRUE(prDAO->GravaTemporarioNaBase());
    const std::string d = prDAO->GetDeleteHugeFileForTpIntegracao();
    if (!d.empty()) Exec(d);
  }
  void SemOrfaos() {
    const auto w = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(w.empty()) << teste::DescreveOrfaos(w);
  }
};

TEST_F(ReimportacaoSaidas, ItensConvenio115TrazidosDeNovoSubstituemOsGuardados) {
  TImportacaoComunicacaoTelecomunicao wEscritor;
  // One import session per run: company 1's exit 500 comes as staged exit 7 every time; company 2's
  // exit only in the first run.
  auto wImporta = [&](int prSessao, const std::vector<std::pair<int, double>>& prItens, bool prEmp2) {
    auto* M = TOKA_EMP_TMOVSAITELCONVMGR::CreateMgr(FDono.get(), false, false, true, true);
    M->SetSessaoImp(prSessao);
    wEscritor.SetOKA_EMP_TMOVTELCONVPADRAOMGR(M);
    for (int e : prEmp2 ? std::vector<int>{1, 2} : std::vector<int>{1})
      for (const auto& [wTer, wValor] : prItens) {
        wEscritor.InicializaVariaveis();
        wEscritor.SetCodEmpLay(e);
        wEscritor.SetChaveLay(7);
        wEscritor.SetCodTerLay(wTer);
        wEscritor.SetCodProdLay(3);
        wEscritor.SetVlrSerLay(wValor);
        wEscritor.SetRegistro();
        M->Edit();
        M->FieldByName("BDEDITCHAVE").SetAsInteger(500);  // the review found the stored exit
        M->Post();
      }
    return M;
  };
  Confirma(wImporta(70, {{5, 10.0}, {6, 20.0}, {7, 30.0}}, true));
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVSAITELCONV WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 3);

  // The same exit again with fewer, other items: the exit holds exactly the second import's.
  Confirma(wImporta(71, {{8, 12.5}}, false));
  const auto w = FBanco.Conexao().ConsultaSQL(
      "SELECT BDORDEMTEL, BDCODTER, BDVLRSER FROM OKA_EMP_TMOVSAITELCONV WHERE BDCODEMP = 1 AND BDCHAVE = 500");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0][1].AsInt64Def(), 8);
  EXPECT_DOUBLE_EQ(w[0][2].AsFloat(), 12.5);
  // Another company's exit of the same key keeps its own.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVSAITELCONV WHERE BDCODEMP = 2 AND BDCHAVE = 500"), 3);

  // A third run whose exit has a notice: nothing is stored, its items stay staged for the review.
  auto* M = wImporta(72, {{9, 1.0}, {9, 2.0}}, false);
  Aviso(72, 1, 7);
  Confirma(M);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVSAITELCONV WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAITELCONV_TEMP WHERE BDSESSAO = 72"), 2);
  SemOrfaos();
}

TEST_F(ReimportacaoSaidas, ComplementosC510ED510TrazidosDeNovoSubstituemOsGuardados) {
  struct Caso {
    bool C510;
    const char* Tabela;
  };
  for (const Caso& c : {Caso{true, "OKA_EMP_TENEGAS"}, Caso{false, "OKA_EMP_TENETELE"}}) {
    SCOPED_TRACE(c.Tabela);
    auto wCria = [&](int prSessao) -> TOKA_EMP_TC510_D510MGR* {
      TOKA_EMP_TC510_D510MGR* m = c.C510 ? static_cast<TOKA_EMP_TC510_D510MGR*>(
                                               TOKA_EMP_TC510MGR::CreateMgr(FDono.get(), false, true, true))
                                         : TOKA_EMP_TD510MGR::CreateMgr(FDono.get(), false, true, true);
      m->SetSessaoImp(prSessao);
      return m;
    };
    const std::string T = c.Tabela;
    // First import: both product lines of exit 500, classification 3.
    auto* m = wCria(c.C510 ? 80 : 90);
    for (int o : {1, 2})
      Encena(m, {{"BDCODEMP", 1}, {"BDCHAVE", 7}, {"BDEDITCHAVE", 500}, {"BDORDEM", o}, {"BDORDEMPRO", 1},
                 {"BDCODCLAENETEL", 3}, {"BDINDREC", 0}});
    Confirma(m);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM " + T + " WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 2);
    // Again, with one line and another classification: no primary-key failure, the old ones gone.
    m = wCria(c.C510 ? 81 : 91);
    Encena(m, {{"BDCODEMP", 1}, {"BDCHAVE", 7}, {"BDEDITCHAVE", 500}, {"BDORDEM", 2}, {"BDORDEMPRO", 1},
               {"BDCODCLAENETEL", 5}, {"BDINDREC", 1}});
    Confirma(m);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM " + T + " WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 1);
    EXPECT_EQ(Inteiro("SELECT BDCODCLAENETEL FROM " + T + " WHERE BDCODEMP = 1 AND BDCHAVE = 500 AND BDORDEM = 2"), 5);
    // An exit under review: nothing stored, its rows stay staged.
    const int wRevisao = c.C510 ? 82 : 92;
    m = wCria(wRevisao);
    Encena(m, {{"BDCODEMP", 1}, {"BDCHAVE", 7}, {"BDEDITCHAVE", 500}, {"BDORDEM", 1}, {"BDORDEMPRO", 1},
               {"BDCODCLAENETEL", 9}, {"BDINDREC", 1}});
    Aviso(wRevisao, 1, 7);
    Confirma(m);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM " + T + " WHERE BDCODEMP = 1 AND BDCODCLAENETEL = 9"), 0);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_" + T + "_TEMP WHERE BDSESSAO = " + std::to_string(wRevisao)), 1);
  }
  SemOrfaos();
}

TEST_F(ReimportacaoSaidas, ResumoD400SemDetalhesNaoGuardaOsDetalhesAnteriores) {
  auto wImporta = [&](int prSessao, int prCodigo, int prD411, int prD420) {
    auto* s = TOKA_EMP_TD400SAIMGR::CreateMgr(FDono.get(), false, true, true, true);
    auto* d411 = TOKA_EMP_TD411SAIMGR::CreateMgr(FDono.get(), false, true, true, true);
    auto* d420 = TOKA_EMP_TD420SAIMGR::CreateMgr(FDono.get(), false, true, true, true);
    const TCampos wChave{{"BDCODEMP", 1}, {"BDCHAVE", 7}, {"BDEDITCHAVE", 500}, {"BDCODIGO", prCodigo}};
    for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{s, d411, d420}) d->SetSessaoImp(prSessao);
    TCampos c = wChave;
    c.emplace_back("BDVLRSER", Currency(150));
    Encena(s, c);
    for (int i = 0; i < prD411; ++i) {
      c = wChave;
      c.emplace_back("BDNUMDOC", 300 + i);
      Encena(d411, c);
    }
    for (int i = 0; i < prD420; ++i) {
      c = wChave;
      c.emplace_back("BDCODCID", 4205407 + i);
      Encena(d420, c);
    }
    // The importer confirms the summary and its details, then empties the session.
    for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{s, d411, d420}) ASSERT_TRUE(d->GravaTemporarioNaBase());
    for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{s, d411, d420}) Exec(d->GetDeleteHugeFileForTpIntegracao());
  };
  wImporta(70, 3, 2, 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TD411SAI WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 2);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TD420SAI WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 1);
  // The exit again with a summary of another code and no details: none of the old details stays
  // under the new summary.
  wImporta(71, 4, 0, 0);
  EXPECT_EQ(Inteiro("SELECT BDCODIGO FROM OKA_EMP_TD400SAI WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 4);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TD411SAI WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 0);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TD420SAI WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 0);
  // And a third time with details of one kind: those of the third import only.
  wImporta(72, 5, 1, 0);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TD411SAI WHERE BDCODEMP = 1 AND BDCHAVE = 500 AND BDCODIGO = 5"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TD411SAI WHERE BDCODEMP = 1"), 1);
  SemOrfaos();
}

}  // namespace reimportacaosaidas_test

namespace reimportacaosaidas_cenario_test {

// The whole exit imported, confirmed, imported again with other children and confirmed, through the
// exits manager of a bulk import (header, items and their Simples Nacional rows staged by their
// managers, the session's postings by the pre-accounting), in two companies with exits of the same
// key. Between the imports the exit is saved on line, which ties postings, apportionment lines and
// an E115 value to its items.
class ReimportacaoSaidaCenario : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    for (int e : {1, 2})
      Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (" + std::to_string(e) + ", 'Empresa " +
           std::to_string(e) + "')");
  }

  struct TItemImportado {
    int Ordem;
    double Valor;
  };
  // One import session of one exit of company prEmp: staged under prChave, editing prEdit when given.
  void Importa(int prEmp, int prChave, const Variant& prEdit, const std::vector<TItemImportado>& prItens, bool prContabiliza) {
    auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(S, false, true, true);
    S->AddAggregateDAO(I);
    TDAOFactory* SN = nullptr;
    for (TDAOFactory* a : I->GetAggregates())
      if (a->InheritsFrom("TOKA_EMP_TMOVSAISNMGR")) SN = a;
    ASSERT_NE(SN, nullptr);
    S->Append();
    S->SetCODEMP(prEmp);
    S->SetCHAVE(prChave);
    S->FieldByName("BDNUMDOCINI").SetAsString("123");
    S->FieldByName("BDEDITCHAVE").SetAsVariant(prEdit);
    S->Post();
    for (const TItemImportado& i : prItens) {
      I->Append();
      I->FieldByName("BDCODEMP").SetAsInteger(prEmp);
      I->FieldByName("BDCHAVE").SetAsInteger(prChave);
      I->FieldByName("BDORDEM").SetAsInteger(i.Ordem);
      I->FieldByName("BDVLRCONTAB").SetAsFloat(i.Valor);
      I->Post();
      SN->Append();
      SN->FieldByName("BDCODEMP").SetAsInteger(prEmp);
      SN->FieldByName("BDCHAVE").SetAsInteger(prChave);
      SN->FieldByName("BDORDEM").SetAsInteger(i.Ordem);
      SN->FieldByName("BDCHAVESN").SetAsInteger(1);
      SN->FieldByName("BDVLRBASE").SetAsFloat(i.Valor);
      SN->Post();
    }
    I->CommitRetanning();
    SN->CommitRetanning();
    if (prContabiliza)
      Exec("INSERT INTO TMP_TLANC_CONTABILIZACAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR) "
           "VALUES (" + std::to_string(S->GetSessaoImp()) + ", " + std::to_string(prEmp) + ", " +
           std::to_string(prChave) + ", 11, 22, 10)");
    ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  }
  // What a save on line of the stored exit ties to its items: a posting per item with its link, an
  // apportionment line with its link and posting, an E115 value with its link.
  void SalvaEmLinha(int prEmp, int prChave, int prBase) {
    const std::string E = std::to_string(prEmp), K = std::to_string(prChave);
    for (const auto& r : FBanco.Conexao().ConsultaSQL("SELECT BDORDEM FROM OKA_EMP_TMOVSAIITENS WHERE BDCODEMP = " + E +
                                                      " AND BDCHAVE = " + K)) {
      const std::string O = r[0].AsString(), P = std::to_string(prBase + 10 * r[0].AsInt64Def()),
                        R = std::to_string(prBase + 10 * r[0].AsInt64Def() + 1);
      for (const std::string& k : {P, R}) {
        Exec("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR, BDTRANSACAO) VALUES (" +
             E + ", " + k + ", 11, 22, 1, " + k + ")");
        Exec("INSERT INTO TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLAPADRAO, BDCODTPLA, BDVALOR) VALUES (" + E +
             ", " + k + ", 1, 1, 1)");
      }
      Exec("INSERT INTO TOL_OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCHAVESAI, BDORDEM) VALUES (" + E + ", " + P + ", " +
           K + ", " + O + ")");
      Exec("INSERT INTO OKA_EMP_TMOVRATSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDVALOR) VALUES (" + E + ", " + K +
           ", " + O + ", 1, 1)");
      Exec("INSERT INTO TOL_OKA_EMP_TMOVRATSAI (BDCODEMP, BDCHAVE, BDCHAVELAN, BDORDEM, BDORDEMRAT) VALUES (" + E +
           ", " + R + ", " + K + ", " + O + ", 1)");
      Exec("INSERT INTO OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDVLRINFADI, BDCODTIPO) VALUES (" + E + ", " + P +
           ", 1, 100)");
      Exec("INSERT INTO TOL_OKA_EMP_TMOVSAIE115 (BDORDEME115, BDCODEMP, BDCHAVE, BDORDEM) VALUES (" + P + ", " + E +
           ", " + K + ", " + O + ")");
    }
  }
  std::string Itens(int prEmp, int prChave) {
    std::string w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "SELECT I.BDORDEM, CAST(I.BDVLRCONTAB AS INTEGER), (SELECT CAST(SUM(S.BDVLRBASE) AS INTEGER) FROM "
             "OKA_EMP_TMOVSAISN S WHERE S.BDCODEMP = I.BDCODEMP AND S.BDCHAVE = I.BDCHAVE AND S.BDORDEM = I.BDORDEM) "
             "FROM OKA_EMP_TMOVSAIITENS I WHERE I.BDCODEMP = " + std::to_string(prEmp) + " AND I.BDCHAVE = " +
             std::to_string(prChave) + " ORDER BY I.BDORDEM"))
      w += (w.empty() ? "" : " ") + r[0].AsString() + ":" + r[1].AsString() + "/" + r[2].AsStringDef();
    return w;
  }
};

TEST_F(ReimportacaoSaidaCenario, ImportarConfirmarImportarDeNovoEConfirmarDaOSegundoDocumentoUmaVez) {
  // First import of exit 500 in both companies, with the postings of the import, saved on line
  // afterwards.
  for (int e : {1, 2}) {
    Importa(e, 500, Variant(), {{1, 100}, {2, 50}, {3, 25}}, true);
    SalvaEmLinha(e, 500, 1000 * e);
  }
  ASSERT_EQ(Itens(1, 500), "1:100/100 2:50/50 3:25/25");
  ASSERT_EQ(Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1"), 7);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));

  // Company 1's exit again, staged under another key: fewer items, other values.
  Importa(1, 700, Variant(500), {{1, 80}, {2, 20}}, true);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1"), 1);
  EXPECT_EQ(Itens(1, 500), "1:80/80 2:20/20");
  // The SN bases of the exit counted once, from the second import.
  EXPECT_EQ(Inteiro("SELECT CAST(SUM(BDVLRBASE) AS INTEGER) FROM OKA_EMP_TMOVSAISN WHERE BDCODEMP = 1"), 100);
  // What hung on the old items went, their postings and E115 values with their links.
  for (const char* t : {"TOL_OKA_EMP_TMOVRATSAI", "OKA_EMP_TMOVRATSAI", "TOL_OKA_EMP_TMOVSAIE115", "OKA_EMP_TAJUICMSE115"})
    EXPECT_EQ(Inteiro(std::string("SELECT COUNT(*) FROM ") + t + " WHERE BDCODEMP = 1"), 0) << t;
  // The postings: the second import's only, named by its link.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1 AND BDDCTO = 'SAI 500'"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVSAI WHERE BDCODEMP = 1 AND BDCHAVESAI = 500"), 1);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  // Company 2's exit of the same key keeps everything.
  EXPECT_EQ(Itens(2, 500), "1:100/100 2:50/50 3:25/25");
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 2"), 7);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE115 WHERE BDCODEMP = 2"), 3);
  const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  // Nothing stays staged.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAIITENS_TEMP"), 0);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAISN_TEMP"), 0);
}

}  // namespace reimportacaosaidas_cenario_test

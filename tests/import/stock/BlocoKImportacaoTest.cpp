// Block K staged as the SPED import stages it, through the record classes, on copies of the
// template database: the values each record writes (and those it leaves out), the session keys
// per company and per parent, the server's links and checks, the set-based confirmation through
// the review run (rows with a finding, with their family, stay staged; the others are written and
// cleared), a second import and another company, a failed confirmation that leaves the session as
// it was, and the copy of the stored inventory into the K200 session.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/Observacao.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/stock/uBlocoKDBMGR.h"
#include "import/stock/uImportacaoBlocoK.h"
#include "import/stock/uImportacaoLancamentoInventario.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoKImportacaoTest_ {

class BlocoKImportacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  // The rows of a query: values joined by "|", rows by "; " (null as "-").
  std::string Linhas(const std::string& s) {
    std::string w;
    for (auto& l : Con().ConsultaSQL(s)) {
      if (!w.empty()) w += "; ";
      for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
    }
    return w;
  }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'Empresa', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'Depositário', "
        "'12.345.678/0001-90', '111.222.333', 3550308)");
    // Possession codes: key = IND_EST + 1 (the shipped 1 to 3), and one an office keyed apart from its
    // export code.
    SQL("INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX) VALUES (11, 'Posse', '9')");
    // The products of both companies, by their file codes P1, P2, P3 (company 2: P1 only).
    for (auto [e, p, s] : {std::tuple{1, "701", "P1"}, {1, "702", "P2"}, {1, "703", "P3"}, {2, "801", "P1"}})
      SQL(std::string("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (") +
          std::to_string(e) + ", '" + p + "', 'Produto " + p + "', '" + s + "')");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  bool Confirma(TComponent* prSessao, const std::vector<TDAOFactory*>& prNodos) {
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(prSessao);
    u->SetListaDAO(prNodos);
    u->SetSemTela(true);
    return u->ExecutaImportacao();
  }

  // The review's texts of a manager's findings.
  std::string Achados(TDAOFactory* d) { return Linhas("SELECT BDDESCRICAO FROM (" + d->GetSQLInconsistencias() + ")"); }

  static TDateTime Dia(int a, int m, int d) { return EncodeDate(a, m, d); }

  struct TK200 {
    int Emp;
    const char* Item;
    int Posse;
    const char* IE;
    int Dia = 31;
    const char* Qtd = "3";
    const char* CNPJ = "#";
    int Mes = 1;
  };
  TImportacaoK200* ImportaK200(TComponent* prDono, const std::vector<TK200>& prLinhas, int prRef = 202401) {
    auto* r = new TImportacaoK200(prDono);
    for (const auto& l : prLinhas) {
      r->InicializaVariaveis();
      r->SetCodEmpLay(l.Emp);
      r->SetCodProdArqLay(l.Item);
      r->SetCodPosseLay(l.Posse);
      r->SetIETerLay(l.IE);
      r->SetCGCTerLay(l.CNPJ);
      r->SetDataEstFimLay(Dia(2024, l.Mes, l.Dia));
      r->SetQtdEstoqueLay(Currency::Parse(l.Qtd));
      r->SetRefLanLay(prRef);
      r->SetRegistro();
    }
    r->GetOKA_EMP_TMOVK200()->CommitRetanning();
    return r;
  }

  // A K230 (2 inputs), a K250 (1 input, prInsumoFalho), a record without register (prItemUltimo,
  // prInsumosUltimo inputs) of one company.
  TImportacaoK230K250* ImportaProducao(TComponent* prDono, int prEmp, const char* prInsumoFalho = "P2",
                                       int prInsumosUltimo = 0, const char* prItemUltimo = "P1") {
    auto* r = new TImportacaoK230K250(prDono);
    auto* f = r->GetImportacaoK235K255();
    auto wCab = [&](int prReg, const char* prItem, double prQtd) {
      r->InicializaVariaveis();
      r->SetCodRegistro(prReg);
      r->SetCodEmpLay(prEmp);
      r->SetDataProdIniLay(Dia(2024, 1, 5));
      r->SetDataProdFinLay(Dia(2024, 1, 20));
      r->SetOrdemProdLay("OP-1");
      r->SetCodProdArqLay(prItem);
      r->SetQtdProdLay(prQtd);
      r->SetRegistro();
    };
    auto wInsumo = [&](int prReg, const char* prItem, double prQtd) {
      f->InicializaVariaveis();
      f->SetCodRegistro(prReg);
      f->SetCodEmpLay(prEmp);
      f->SetDataSaidaLay(Dia(2024, 1, 6));
      f->SetCodProdArqLay(prItem);
      f->SetQtdLay(prQtd);
      f->SetChave(r->GetChaveSeqLay());
      f->SetCodProProduzido(r->GetCodProdArqLay());
      f->SetRegistro();
    };
    wCab(0, "P1", 10);
    wInsumo(0, "P2", 4);
    wInsumo(0, "P3", 0);
    wCab(1, "P1", -1);
    wInsumo(1, prInsumoFalho, 2);
    wCab(-1, prItemUltimo, 7);  // no register: stored as K250
    for (int i = 0; i < prInsumosUltimo; ++i) wInsumo(1, "P3", 1);
    r->GetOKA_EMP_TMOVK230_K250()->CommitRetanning();
    r->GetOKA_EMP_TMOVK230_K250()->GetOKA_EMP_TMOVOSINSUMOSK235_K255()->CommitRetanning();
    return r;
  }
};

TEST_F(BlocoKImportacao, K200RecordWritesPossessionPlusOneIsentoAndKeysPerCompany) {
  auto* r = ImportaK200(FDono.get(), {{1, "P1", 0, ""}, {2, "P1", 1, "#"}, {1, "P2", 2, "123"}, {1, "P3", -1, "#"}});
  const int s = r->GetOKA_EMP_TMOVK200()->GetSessaoImp();
  EXPECT_GT(s, 0);
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDCHAVE, BDCODPOSSE, BDIETER, BDCODSAIDA, BDREFLAN, CAST(BDDATAESTFIM AS VARCHAR(10)) "
                   "FROM TMP_OKA_EMP_TMOVK200_TEMP WHERE BDSESSAO = " + std::to_string(s) +
                   " ORDER BY BDCODEMP, BDCHAVE"),
            "1|1|1|ISENTO|P1|202401|2024-01-31; 1|2|3|123|P2|202401|2024-01-31; 1|3|-|ISENTO|P3|202401|2024-01-31; "
            "2|1|2|ISENTO|P1|202401|2024-01-31")
      << "A, B, A, A: each company counts on its own and never repeats a key";

  // A participant of the registry: name and CNPJ/CPF from the participants the import holds.
  auto* r2 = new TImportacaoK200(FDono.get());
  r2->SetDAOTerceiro(TTERCEIROMGR::GetDAOTerceiro(FDono.get(), nullptr));
  r2->InicializaVariaveis();
  r2->SetCodEmpLay(1);
  r2->SetCodTerLay(45);
  r2->SetCodPosseLay(1);
  r2->SetRegistro();
  r2->InicializaVariaveis();
  r2->SetCodEmpLay(1);
  r2->SetCodTerLay(46);  // not registered: nothing taken
  r2->SetRegistro();
  r2->GetOKA_EMP_TMOVK200()->CommitRetanning();
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDCODTER, COALESCE(BDNOMETER, '-'), COALESCE(BDCNPJ, '-') FROM "
                   "TMP_OKA_EMP_TMOVK200_TEMP WHERE BDSESSAO = " + std::to_string(r2->GetOKA_EMP_TMOVK200()->GetSessaoImp()) +
                   " ORDER BY BDCHAVE"),
            "1|45|Depositário|12.345.678/0001-90; 2|46|-|-");
}

TEST_F(BlocoKImportacao, K200ConfirmationHoldsBackTheFaultyRowsWithTheirTextsAndWritesTheSoundOne) {
  auto* s1 = new TComponent(FDono.get());
  // 1: unknown product; 2: a date of another month; 3: sound; 4: held by a third party without
  // a participant; 5: held by the registered participant of that CNPJ and state registration.
  auto* r = ImportaK200(s1, {{1, "PX", 0, "#"},
                             {1, "P1", 0, "#", 15, "3", "#", 2},
                             {1, "P2", 0, "#"},
                             {1, "P3", 1, "#"},
                             {1, "P3", 2, "111222333", 31, "5", "12345678000190"}},
                        202401);
  r->GetOKA_EMP_TMOVK200()->SetDescricaoTreeViewImportacao("K200 - Estoque escriturado");
  auto* m = r->GetOKA_EMP_TMOVK200();
  ASSERT_TRUE(Confirma(s1, {m}));
  EXPECT_EQ(Achados(m),
            "Lançamento K200 - Chave 1: produto não vinculado ao cadastro de produtos da empresa!; "
            "Lançamento K200 - Chave 2: data fora do período do lançamento!; "
            "Lançamento K200 - Chave 4: participante não localizado para o estoque em poder de terceiros ou de "
            "terceiros em poder do informante!");
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDCODPROD, BDCODPOSSE, BDCODTER, CAST(BDQTDESTOQUE AS INTEGER) FROM "
                   "OKA_EMP_TMOVK200 ORDER BY BDCHAVE"),
            "1|702|1|-|3; 1|703|3|45|5");
  const std::string s = std::to_string(m->GetSessaoImp());
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDINCONSISTENTE FROM TMP_OKA_EMP_TMOVK200_TEMP WHERE BDSESSAO = " + s +
                   " ORDER BY BDCHAVE"),
            "1|1; 2|1; 4|1")
      << "held-back rows stay staged, the written ones are cleared";
  const int64_t wPrimeira = Valor("SELECT MIN(BDCHAVE) FROM OKA_EMP_TMOVK200");
  EXPECT_EQ(Valor("SELECT MAX(BDCHAVE) FROM OKA_EMP_TMOVK200"), wPrimeira + 1) << "one block of the server's keys";
  ConfereLivros();

  // A second import, of the other company, after the first: new keys, the first rows untouched.
  auto* s2 = new TComponent(FDono.get());
  auto* r2 = ImportaK200(s2, {{2, "P1", 0, "#"}, {1, "P1", 0, "#"}});
  ASSERT_TRUE(Confirma(s2, {r2->GetOKA_EMP_TMOVK200()}));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK200"), 4);
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDCODPROD FROM OKA_EMP_TMOVK200 WHERE BDCODEMP = 2"), "2|801");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM (SELECT BDCODEMP, BDCHAVE FROM OKA_EMP_TMOVK200 GROUP BY 1, 2 HAVING COUNT(*) > 1)"), 0);
  ConfereLivros();

  // The consultation with a typed filter: the company's rows with the product's file code and name.
  auto* c = TOKA_EMP_TMOVK200MGR::CreateMgr(FDono.get(), false);
  c->GetConsulta(TFiltroBlocoK{2, 202401, 202401});
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->CampoTexto("BDCODSAIDA"), "P1");
  EXPECT_EQ(c->CampoTexto("BDDESCPROD"), "Produto 801");
  c->GetConsulta(TFiltroBlocoK{1, 202402});
  EXPECT_EQ(c->RecordCount(), 0);
  c->GetConsulta(TFiltroBlocoK{1});
  EXPECT_EQ(c->RecordCount(), 3);
}

TEST_F(BlocoKImportacao, AFailedConfirmationAnswersFalseWithTheDatabaseTextAndLeavesTheSessionAsItWas) {
  auto* s1 = new TComponent(FDono.get());
  auto* r1 = ImportaK200(s1, {{1, "P1", 0, "#"}});
  ASSERT_TRUE(Confirma(s1, {r1->GetOKA_EMP_TMOVK200()}));
  const int64_t wGravada = Valor("SELECT BDCHAVE FROM OKA_EMP_TMOVK200");

  auto* s2 = new TComponent(FDono.get());
  auto* r2 = ImportaK200(s2, {{1, "P2", 0, "#"}, {1, "P3", 0, "#"}});
  auto* m = r2->GetOKA_EMP_TMOVK200();
  const std::string s = std::to_string(m->GetSessaoImp());
  TYKMetodosClient c(&Con());
  c.VincularProdutosBlocoK(m->GetSessaoImp(), 0);
  // The second row is given the stored row's key: its copy breaks the table's primary key.
  SQL("UPDATE TMP_OKA_EMP_TMOVK200_TEMP SET BDEDITCHAVE = " + std::to_string(wGravada) + " WHERE BDSESSAO = " + s +
      " AND BDCHAVE = 2");
  EXPECT_FALSE(m->GravaTemporarioNaBase());
  EXPECT_FALSE(m->GetErroGravacao().empty());
  EXPECT_EQ(Linhas("SELECT BDCHAVE, COALESCE(BDEDITCHAVE, 0) FROM TMP_OKA_EMP_TMOVK200_TEMP WHERE BDSESSAO = " + s +
                   " ORDER BY BDCHAVE"),
            "1|0; 2|" + std::to_string(wGravada))
      << "nothing cleared, the keys given by the failed run undone";
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK200"), 1);
  ConfereLivros();
}

TEST_F(BlocoKImportacao, ProductionOrdersKeyTheirInputsAndAFindingOnOneInputHoldsTheWholeFamily) {
  auto* s1 = new TComponent(FDono.get());
  // The K250's input is unknown (a finding on K255 order 1); the last header, of an unknown item,
  // has three sound inputs.
  auto* r = ImportaProducao(s1, 1, "PX", 3, "PY");
  auto* m = r->GetOKA_EMP_TMOVK230_K250();
  const std::string s = std::to_string(m->GetSessaoImp());
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDINDUSTRIALIZADOCAO, COALESCE(BDORDEMPROD, '-'), "
                   "COALESCE(CAST(BDDATAPRODFIN AS VARCHAR(10)), '-'), COALESCE(CAST(BDQTDPROD AS INTEGER), -9), "
                   "BDREFLAN FROM TMP_OKA_EMP_TMOVK230_K250_TEMP WHERE BDSESSAO = " + s + " ORDER BY BDCHAVE"),
            "1|0|OP-1|2024-01-20|10|202401; 2|1|-|-|-9|202401; 3|1|-|-|7|202401")
      << "K250 and a record without register: flag 1, no end date nor order code; a quantity of -1 not written";
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM, BDCODREG, CAST(BDQTDCONSUMIDA AS INTEGER), BDCODSAIDAK230K250 FROM "
                   "TMP_OKA_EMP_TMOVINK235K255_TEMP WHERE BDSESSAO = " + s + " ORDER BY BDCHAVE, BDORDEM"),
            "1|1|0|4|P1; 1|2|0|0|P1; 2|1|1|2|P1; 3|1|1|1|PY; 3|2|1|1|PY; 3|3|1|1|PY")
      << "a quantity of 0 is written";
  m->SetDescricaoTreeViewImportacao("K230 e K250 - Lançamento de itens produzidos");
  ASSERT_TRUE(Confirma(s1, {m}));
  EXPECT_EQ(Achados(m->GetOKA_EMP_TMOVOSINSUMOSK235_K255()),
            "Lançamento K250 - Chave 2 - Ordem 1: produto não vinculado ao cadastro de produtos da empresa!");
  EXPECT_EQ(Achados(m), "Lançamento K250 - Chave 3: produto não vinculado ao cadastro de produtos da empresa!")
      << "the header lists only its own findings";
  EXPECT_EQ(Linhas("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVK230_K250_TEMP WHERE BDSESSAO = " + s + " ORDER BY BDCHAVE"),
            "2; 3");
  EXPECT_EQ(Linhas("SELECT BDCHAVE, COUNT(*) FROM TMP_OKA_EMP_TMOVINK235K255_TEMP WHERE BDSESSAO = " + s +
                   " GROUP BY BDCHAVE ORDER BY BDCHAVE"),
            "2|1; 3|3")
      << "a header with a finding and its three inputs, all staged";
  // Written: the sound header with its two inputs, under the server's key.
  EXPECT_EQ(Linhas("SELECT h.BDINDUSTRIALIZADOCAO, COUNT(i.BDORDEM), MIN(i.BDCODPRODINSUMO) FROM OKA_EMP_TMOVK230_K250 h "
                   "LEFT JOIN OKA_EMP_TMOVOSINSUMOSK235_K255 i ON (i.BDCODEMP = h.BDCODEMP AND i.BDCHAVE = h.BDCHAVE) "
                   "GROUP BY h.BDCHAVE, h.BDINDUSTRIALIZADOCAO ORDER BY h.BDCHAVE"),
            "0|2|702");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVOSINSUMOSK235_K255 i WHERE NOT EXISTS (SELECT 1 FROM "
                  "OKA_EMP_TMOVK230_K250 h WHERE h.BDCODEMP = i.BDCODEMP AND h.BDCHAVE = i.BDCHAVE)"),
            0);
  ConfereLivros();

  // Again for the other company: its own keys; confirming the child confirms its header.
  auto* s2 = new TComponent(FDono.get());
  auto* r2 = ImportaProducao(s2, 2, "P1");
  SQL("UPDATE TCADPRO_VINC SET BDCODSAIDA = 'P2' WHERE BDCODEMP = 2");  // nothing of company 2 links but P2
  auto* m2 = r2->GetOKA_EMP_TMOVK230_K250();
  TInconsistencias_KVT wLista(nullptr);
  m2->ExecutaProcessoInconsistencia(&wLista);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_INCON_TMOVBLOCOK WHERE BDSESSAO = " + std::to_string(m2->GetSessaoImp())), 5)
      << "three headers (P1 is unknown now) and two inputs";
  ASSERT_TRUE(m2->GetOKA_EMP_TMOVOSINSUMOSK235_K255()->GravaTemporarioNaBase());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK230_K250 WHERE BDCODEMP = 2"), 0) << "every family has a finding";
  ConfereLivros();
}

TEST_F(BlocoKImportacao, ItemTypeOfProducedItemsFillsOnlyRowsWithoutOne) {
  auto* r = ImportaProducao(FDono.get(), 1);
  auto* m = r->GetOKA_EMP_TMOVK230_K250();
  const std::string s = std::to_string(m->GetSessaoImp());
  SQL("UPDATE TMP_OKA_EMP_TMOVK230_K250_TEMP SET BDCODTIPOSER = 9 WHERE BDSESSAO = " + s + " AND BDCHAVE = 1");
  SQL("UPDATE TMP_OKA_EMP_TMOVK230_K250_TEMP SET BDCODSAIDA = 'PZ' WHERE BDSESSAO = " + s + " AND BDCHAVE = 3");
  // The products the import staged in its own session (no manager of this module stages them).
  SQL("INSERT INTO TMP_TCADPRO_TEMP (BDSESSAO, BDCODPROD, BDCODSAIDA, BDCODTIPOSER) VALUES (77, 5, 'P1', 4)");
  m->AtualizaCodTipoSer(77);
  m->AtualizaCodTipoSer(77);
  EXPECT_EQ(Linhas("SELECT BDCHAVE, COALESCE(BDCODTIPOSER, 0) FROM TMP_OKA_EMP_TMOVK230_K250_TEMP WHERE BDSESSAO = " + s +
                   " ORDER BY BDCHAVE"),
            "1|9; 2|4; 3|0");
}

TEST_F(BlocoKImportacao, DismantlingKeysRunThroughTheImportAndChildOrdersRestartPerParent) {
  auto* s1 = new TComponent(FDono.get());
  auto* r = new TImportacaoK210(s1);
  auto* f = r->GetImportacaoK215();
  auto wCab = [&](int prEmp) {
    r->InicializaVariaveis();
    r->SetCodEmpLay(prEmp);
    if (r->GetRefLanLay() == -1) r->SetRefLanLay(202401);
    r->SetDataIniProdLay(Dia(2024, 1, 2));
    r->SetDataFimProdLay(Dia(2024, 1, 3));
    r->SetOrdemProdLay("OS-9");
    r->SetCodProdArqLay("P1");
    r->SetQtdProdLay(Currency(5));
    r->SetRegistro();
  };
  auto wFilho = [&](int prEmp, const char* prItem) {
    f->Inicializar();
    f->SetCodEmpLay(prEmp);
    f->SetChaveLay(r->GetChaveLay());
    f->SetCodSaidaLay(prItem);
    f->SetQtdProdLay(Currency(1));
    f->SetRegistro();
  };
  wCab(1);
  wFilho(1, "P2");
  wFilho(1, "#");
  wCab(2);
  wFilho(2, "P1");
  auto* m = r->GetOKA_EMP_TMOVK210();
  m->CommitRetanning();
  m->GetOKA_EMP_TMOVK215()->CommitRetanning();
  const std::string s = std::to_string(m->GetSessaoImp());
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDCHAVE, BDREFERENCIA FROM TMP_OKA_EMP_TMOVK210_TEMP WHERE BDSESSAO = " + s +
                   " ORDER BY BDCHAVE"),
            "1|1|202401; 2|2|202401")
      << "keys go on when the company changes";
  EXPECT_EQ(Linhas("SELECT BDCHAVE, BDORDEM, COALESCE(BDCODSAIDA, '-') FROM TMP_OKA_EMP_TMOVK215_TEMP WHERE BDSESSAO = " +
                   s + " ORDER BY BDCHAVE, BDORDEM"),
            "1|1|P2; 1|2|-; 2|1|P1");
  m->SetDescricaoTreeViewImportacao("K210 - Desmontagem de mercadorias");
  ASSERT_TRUE(Confirma(s1, {m}));
  EXPECT_EQ(Achados(m->GetOKA_EMP_TMOVK215()),
            "Lançamento K215 - Chave 1 - Ordem 2: produto não vinculado ao cadastro de produtos da empresa!");
  EXPECT_EQ(Linhas("SELECT h.BDCODEMP, h.BDCODPROD, i.BDORDEM, i.BDCODPRODK215 FROM OKA_EMP_TMOVK210 h "
                   "JOIN OKA_EMP_TMOVK215 i ON (i.BDCODEMP = h.BDCODEMP AND i.BDCHAVE = h.BDCHAVE)"),
            "2|801|1|801");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK215_TEMP WHERE BDSESSAO = " + s), 2);
  ConfereLivros();
}

TEST_F(BlocoKImportacao, RepairRecordsSkipQuantitiesNotGivenAndTheK265CaptionHasNoBlank) {
  auto* s1 = new TComponent(FDono.get());
  auto* r = new TImportacaoK260(s1);
  auto* f = r->GetImportacaoK265();
  for (int k = 1; k <= 7; ++k) {
    r->IniciaVariaveis();
    r->SetCodEmpLay(1);
    if (r->GetRefLanLay() == -1) r->SetRefLanLay(202401);
    r->SetCodSaidaLay("P1");
    r->SetDataIniProdLay(Dia(2024, 1, 2));
    r->SetQtdSaidaLay(Currency(4));
    r->SetQtdRetorno(k == 1 ? Currency(-1) : Currency(3));  // a return that is not a number
    r->SetRegistro();
    for (const char* wItem : {"P2", k == 7 ? "PX" : "P3"}) {
      f->IniciaVariaveis();
      f->SetCodEmpLay(1);
      f->SetChaveLay(r->GetChaveLay());
      f->SetCodSaidaLay(wItem);
      f->SetQtdConsumida(Currency(1));
      f->SetRegistro();
    }
  }
  auto* m = r->GetOKA_EMP_TMOVK260();
  m->CommitRetanning();
  m->GetOKA_EMP_TMOVK265()->CommitRetanning();
  const std::string s = std::to_string(m->GetSessaoImp());
  EXPECT_EQ(Linhas("SELECT BDCHAVE, COALESCE(CAST(BDQTDRETORNO AS INTEGER), -9) FROM TMP_OKA_EMP_TMOVK260_TEMP WHERE "
                   "BDSESSAO = " + s + " AND BDCHAVE IN (1, 2) ORDER BY BDCHAVE"),
            "1|-9; 2|3");
  EXPECT_EQ(Linhas("SELECT BDORDEM FROM TMP_OKA_EMP_TMOVK265_TEMP WHERE BDSESSAO = " + s +
                   " AND BDCHAVE IN (1, 2) ORDER BY BDCHAVE, BDORDEM"),
            "1; 2; 1; 2");
  TInconsistencias_KVT wLista(nullptr);
  m->ExecutaProcessoInconsistencia(&wLista);
  EXPECT_EQ(Achados(m->GetOKA_EMP_TMOVK265()),
            "Lançamento K265 - Chave7 - Ordem 2: produto não vinculado ao cadastro de produtos da empresa!");
  EXPECT_EQ(Achados(m), "");
  ASSERT_TRUE(m->GravaTemporarioNaBase());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK260"), 6);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK265"), 12);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK265_TEMP WHERE BDSESSAO = " + s), 2);
  ConfereLivros();
}

TEST_F(BlocoKImportacao, MovementsBetweenItemsTakeTheMonthOfTheirDateAndFindingsOfAnotherSessionHoldNothing) {
  // Another import whose key 1 has a finding (unknown origin), checked first.
  auto* s0 = new TComponent(FDono.get());
  auto* r0 = new TImportacaoK220(s0);
  r0->InicializaVariaveis();
  r0->SetCodEmpLay(1);
  r0->SetCodProdOriArqLay("PX");
  r0->SetCodProdDestArqLay("P2");
  r0->SetRegistro();
  TInconsistencias_KVT wLista(nullptr);
  r0->GetOKA_EMP_TMOVESTOQUEK220()->ExecutaProcessoInconsistencia(&wLista);
  ASSERT_GT(Valor("SELECT COUNT(*) FROM OKA_INCON_TMOVBLOCOK WHERE BDCHAVEK220 = 1"), 0);

  auto* s1 = new TComponent(FDono.get());
  auto* r = new TImportacaoK220(s1);
  auto wLinha = [&](TDateTime prData, const char* prDest) {
    r->InicializaVariaveis();
    r->SetCodEmpLay(1);
    r->SetDataMovLay(prData);
    r->SetCodProdOriArqLay("P1");
    r->SetCodProdDestArqLay(prDest);
    r->SetQuantidadeLay(Currency(2));
    r->SetQuantidadeDestLay(Currency(1));
    r->SetRegistro();
  };
  wLinha(Dia(2024, 1, 31), "P2");
  wLinha(cDataNaoInformadaBlocoK, "P3");
  wLinha(Dia(2024, 1, 10), "PY");  // a destination nobody has
  auto* m = r->GetOKA_EMP_TMOVESTOQUEK220();
  m->VincularProdutoDestino();
  m->VincularProdutoDestino();
  const std::string s = std::to_string(m->GetSessaoImp());
  EXPECT_EQ(Linhas("SELECT BDCHAVE, COALESCE(CAST(BDDATAMOV AS VARCHAR(10)), '-'), COALESCE(BDREFLAN, 0), "
                   "COALESCE(BDALTCODPRODDEST, 0) FROM TMP_OKA_EMP_TMOVESTK220_TEMP WHERE BDSESSAO = " + s +
                   " ORDER BY BDCHAVE"),
            "1|2024-01-31|202401|702; 2|-|0|703; 3|2024-01-10|202401|0");
  m->SetDescricaoTreeViewImportacao("K220 - Movimentações internas");
  ASSERT_TRUE(Confirma(s1, {m}));
  EXPECT_EQ(Achados(m), "Lançamento K220 - Chave 3: produto de destino não vinculado ao cadastro de produtos da empresa!");
  EXPECT_EQ(Linhas("SELECT BDCODPRODORI, BDCODPRODDEST, COALESCE(BDREFLAN, 0) FROM OKA_EMP_TMOVESTOQUEK220 ORDER BY BDCHAVE"),
            "701|702|202401; 701|703|0")
      << "key 1 is written although another session has a finding on its key 1";
  EXPECT_EQ(Linhas("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVESTK220_TEMP WHERE BDSESSAO = " + s), "3");
  // Confirmed again: the row held back is still held, nothing is written twice.
  ASSERT_TRUE(m->GravaTemporarioNaBase()) << m->GetErroGravacao();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVESTOQUEK220"), 2);
  EXPECT_EQ(Linhas("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVESTK220_TEMP WHERE BDSESSAO = " + s), "3");
  ConfereLivros();
}

TEST_F(BlocoKImportacao, CorrectionsCutTheOrderCodeLookUpPossessionAndRefreshAChosenSubstitute) {
  TObjListaDAOConsulta wConsulta(nullptr);
  auto* s1 = new TComponent(FDono.get());
  auto* r = new TImportacaoK270(s1, &wConsulta);
  auto* f = r->GetImportacaoK275();
  r->IniciaVariaveis();
  r->SetCodEmpLay(1);
  r->SetRefLanLay(202402);
  r->SetOrdemProdLay(std::string(35, 'A'));
  r->SetCodSaidaLay("P1");
  r->SetCodOrigemLay("2");
  r->SetDataIniProdLay(Dia(2024, 1, 1));
  r->SetDataFimProdLay(Dia(2024, 1, 31));
  r->SetQtdPositivaLay(Currency(1));
  r->SetRegistro();
  f->InicializaVariaveis();
  f->SetCodEmpLay(1);
  f->SetChaveLay(r->GetChaveLay());
  f->SetCodProdArqLay("P2");
  f->SetCodProdArqSubLay("PX");
  f->SetRegistro();
  auto* k275 = r->GetOKA_EMP_TMOVK270()->GetOKA_EMP_TMOVK275();
  // The review picks another substitute for the staged row.
  k275->Last();
  k275->Edit();
  k275->SetUpdateRegHugeFileForTpIntegracao("bdcodprodsub", Variant(703), ltInteger);
  k275->Post();
  EXPECT_EQ(k275->CampoTexto("BDCODSAIDASUB"), "P3");
  EXPECT_EQ(k275->CampoTexto("BDDESCPRODSUB"), "Produto 703");
  auto* m = r->GetOKA_EMP_TMOVK270();
  m->CommitRetanning();
  k275->CommitRetanning();
  const std::string s = std::to_string(m->GetSessaoImp());
  EXPECT_EQ(Linhas("SELECT BDORDEMPROD, BDCODIGO FROM TMP_OKA_EMP_TMOVK270_TEMP WHERE BDSESSAO = " + s),
            std::string(30, 'A') + "|2");
  EXPECT_EQ(wConsulta.Count(), 1);
  m->SetDescricaoTreeViewImportacao("K270 - Correção de apontamento");
  ASSERT_TRUE(Confirma(s1, {m}));
  EXPECT_EQ(Achados(m), "");
  EXPECT_EQ(Linhas("SELECT h.BDORDEMPROD, i.BDCODPRODITEM, i.BDCODPRODSUB FROM OKA_EMP_TMOVK270 h JOIN OKA_EMP_TMOVK275 i "
                   "ON (i.BDCODEMP = h.BDCODEMP AND i.BDCHAVE = h.BDCHAVE)"),
            std::string(30, 'A') + "|702|703");

  // K280: the possession of the registry whose export code is the file's; the participant linked
  // by its CNPJ/CPF; a stock date not before the import's month is a finding.
  auto* s2 = new TComponent(FDono.get());
  auto* k = new TImportacaoK280(s2, &wConsulta);
  for (int p : {0, 1, 2, 7, 9}) {
    k->InicializaVariaveis();
    k->SetCodEmpLay(1);
    if (k->GetReferenciaLay() == -1) k->SetReferenciaLay(202402);
    k->SetCodPosseLay(p);
    k->SetCodProdArqLay("P1");
    k->SetDataEstqLay(p == 2 ? Dia(2024, 2, 29) : Dia(2024, 1, 31));
    k->SetQtdCorPosLay(Currency(1));
    if (p == 1) k->SetCgcTerLay("12345678000190");
    k->SetRegistro();
  }
  auto* m2 = k->GetOKA_EMP_TMOVK280();
  m2->CommitRetanning();
  const std::string s2t = std::to_string(m2->GetSessaoImp());
  EXPECT_EQ(Linhas("SELECT BDCHAVE, COALESCE(BDCODPOSSE, 0), BDIETER FROM TMP_OKA_EMP_TMOVK280_TEMP WHERE BDSESSAO = " +
                   s2t + " ORDER BY BDCHAVE"),
            "1|1|ISENTO; 2|2|ISENTO; 3|3|ISENTO; 4|0|ISENTO; 5|11|ISENTO");
  m2->SetDescricaoTreeViewImportacao("K280 - Correção de apontamento - estoque escriturado");
  ASSERT_TRUE(Confirma(s2, {m2}));
  EXPECT_EQ(Achados(m2),
            "Lançamento K280 - Chave 3: data fora do período do lançamento!; "
            "Lançamento K280 - Chave 3: participante não localizado para o estoque em poder de terceiros ou de "
            "terceiros em poder do informante!; "
            "Lançamento K280 - Chave 4: indicador de estoque não cadastrado!");
  EXPECT_EQ(Linhas("SELECT BDCODPOSSE, COALESCE(BDCODTER, 0), BDREFERENCIA FROM OKA_EMP_TMOVK280 ORDER BY BDCHAVE"),
            "1|0|202402; 2|45|202402; 11|0|202402");
  auto* c = TOKA_EMP_TMOVK280MGR::CreateMgr(FDono.get(), false);
  c->GetConsultaK280(TFiltroBlocoK{1, 202402, 202402});
  ASSERT_EQ(c->RecordCount(), 3);
  ASSERT_TRUE(c->SearchKey("BDCODPOSSE", {Variant(2)}));
  EXPECT_EQ(c->CampoTexto("BDNOMETER"), "Depositário");
  EXPECT_EQ(c->CampoTexto("BDPOSSE"), "1 - Item de propriedade do informante em posse de terceiros");
  ConfereLivros();
}

TEST_F(BlocoKImportacao, InventoryCopiedIntoTheK200SessionTakesTheMonthEndOrTheDateGiven) {
  // The stored inventory of February 2024, written by the inventory import as the host does.
  auto* s0 = new TComponent(FDono.get());
  auto* inv = TOKA_EMP_TMOVINVMGR::CreateMgr(s0, true, true);
  auto* obs = TObservacaoMGR::CreateMgr(s0, false, false, false);
  auto* w = new TImportacaoLancamentoInventario(s0);
  w->SetDaoLancInventario(inv);
  w->SetDAOObservacao(obs);
  for (auto [item, posse, ter] : {std::tuple{"P1", 1, -1}, {"P2", 2, 45}}) {
    w->InicializaVariaveis();
    w->SetCodEmpLay(1);
    w->SetCodProdArqLay(item);
    w->SetRefInvLay(202402);
    w->SetQtdInvLay(Currency(6));
    w->SetVlrUnitInvLay(2.5);
    w->SetVlrTotalInvLay(Currency(15));
    w->SetCodPosseLay(posse);
    w->SetCodTerLay(ter);
    w->SetAltCodTerLay(0);
    w->SetCNPJTerLay("#");
    w->SetCodTipoLay(120);
    w->SetChaveSped(std::string("BLOCOH=#") + item + "#0##");
    w->SetRegistro();
  }
  int wProd = 701;
  for (inv->First(); !inv->Eof(); inv->Next()) {
    inv->Edit();
    inv->FN("BDCODPROD").SetAsInteger(wProd++);
    inv->Post();
  }
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(s0);
  u->SetListaDAO({inv});
  u->SetSemTela(true);
  ASSERT_TRUE(u->ExecutaImportacao());
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVINV WHERE BDCODEMP = 1"), 2);

  auto* s1 = new TComponent(FDono.get());
  auto* m = TOKA_EMP_TMOVK200MGR::CreateMgr(s1, true, true, true);
  const int wAntes = m->GetSessaoImp();
  const int a = m->GravaInventarioNaTemp(202402, 202402, 1, caiChaveInventario);
  const int b = m->GravaInventarioNaTemp(202402, 202402, 1, caiNenhuma, Dia(2024, 2, 15));
  EXPECT_NE(a, wAntes);
  EXPECT_NE(b, a);
  EXPECT_EQ(m->GetSessaoImp(), b);
  auto wSessao = [&](int prSessao) {
    return Linhas("SELECT CAST(BDDATAESTFIM AS VARCHAR(10)), BDCODPOSSE, COALESCE(BDALTCODTER, 0), BDALTCODPROD, "
                  "CAST(BDQTDESTOQUE AS INTEGER), BDREFLAN, IIF(BDCHAVEAUX IS NULL, 'sem', 'com') FROM "
                  "TMP_OKA_EMP_TMOVK200_TEMP WHERE BDSESSAO = " + std::to_string(prSessao) + " ORDER BY BDALTCODPROD");
  };
  EXPECT_EQ(wSessao(a), "2024-02-29|1|0|701|6|202402|com; 2024-02-29|2|45|702|6|202402|com");
  EXPECT_EQ(wSessao(b), "2024-02-15|1|0|701|6|202402|sem; 2024-02-15|2|45|702|6|202402|sem");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK200_TEMP WHERE BDSESSAO = " + std::to_string(wAntes)), 0);

  // SessaoInv: the session of the copy is the one checked, written and cleared.
  m->SetSessaoInv(a);
  TInconsistencias_KVT wLista(nullptr);
  m->ExecutaProcessoInconsistencia(&wLista);
  ASSERT_TRUE(m->GravaTemporarioNaBase()) << m->GetErroGravacao();
  EXPECT_EQ(Linhas("SELECT BDCODPROD, CAST(BDDATAESTFIM AS VARCHAR(10)) FROM OKA_EMP_TMOVK200 ORDER BY BDCODPROD"),
            "701|2024-02-29; 702|2024-02-29");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK200_TEMP WHERE BDSESSAO = " + std::to_string(a)), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK200_TEMP WHERE BDSESSAO = " + std::to_string(b)), 2);
  ConfereLivros();
}

TEST_F(BlocoKImportacao, ServerOrdersAndKeysCountWithinTheirParentAndCompany) {
  TYKMetodosClient c(&Con());
  const int a = c.GetChave_EtqEscrituradoK200(1, 0, 3);
  EXPECT_EQ(c.GetChave_EtqEscrituradoK200(1, 0, 1), a + 1);
  EXPECT_EQ(c.GetOrdemK215("1", "5", 0), 1);
  auto* s = new TComponent(FDono.get());
  auto* r = new TImportacaoK210(s);
  auto* f = r->GetImportacaoK215();
  r->InicializaVariaveis();
  r->SetCodEmpLay(1);
  r->SetCodProdArqLay("P1");
  r->SetRegistro();
  for (int i = 0; i < 2; ++i) {
    f->Inicializar();
    f->SetCodEmpLay(1);
    f->SetChaveLay(r->GetChaveLay());
    f->SetCodSaidaLay("P2");
    f->SetRegistro();
  }
  ASSERT_TRUE(r->GetOKA_EMP_TMOVK210()->GravaTemporarioNaBase());
  const std::string wChave = std::to_string(Valor("SELECT BDCHAVE FROM OKA_EMP_TMOVK210"));
  EXPECT_EQ(c.GetOrdemK215("1", wChave, 0), 3);
  EXPECT_EQ(c.GetOrdemK215("2", wChave, 0), 1);
  EXPECT_THROW(c.GetOrdemK265("1; DELETE", "1", 0), EDatabaseError);
}

}  // namespace BlocoKImportacaoTest_
}  // namespace escrita

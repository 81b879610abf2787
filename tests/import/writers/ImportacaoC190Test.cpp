// The analytic-row writer (C190) driven as the SPED file importer drives it: the note's header by
// the header writer, each item line by the item writer, then the item's C190 lines through the
// writer, the run confirmed with the server's keys; incoming and outgoing, twice in a run, a second
// run, another company; ST of natures without substitution, IPI of companies outside IPI, the
// plans of each company's state.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoC190Padrao.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoC190Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

// One C190 line of the file: CST, rate, base, ICMS, ST, IPI.
struct TLinhaC190 {
  const char* CST;
  const char* Aliquota;
  const char* Base;
  const char* ST = "-1";
  const char* IPI = "-1";
  const char* ICMS = "-1";
};

class ImportacaoC190 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  // One run's objects.
  TComponent* FSessao = nullptr;
  TLancamentoPadraoMGR* H = nullptr;
  TLancamentoItemPadraoMGR* I = nullptr;
  TOKA_EMP_TC190PadraoMGR* C = nullptr;
  TImportacaoLancamentoEntSai* FCab = nullptr;
  TImportacaoItemLancamentoEntSai* FItem = nullptr;
  std::unique_ptr<TImportacaoC190Padrao> FC190;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    // 1 SP outside IPI, 3 SC, 4 PE, 5 MG with IPI.
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (1, 'SP', 3550308, 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (3, 'SC', 3550308, 24)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (4, 'PE', 3550308, 16)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCODCONFIPI) VALUES (5, 'MG', 3550308, 11, 1)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    // The CSTs are the official table's: "000" 1, "020" 3, "060" 9.
    // 1102, 5102 with tax substitution; 1405 and 5405 without.
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT) VALUES (1102000, '1102', 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT) VALUES (1405000, '1405', 'FALSE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT) VALUES (5102000, '5102', 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDSUBSTRIBNAT) VALUES (5405000, '5405', 'FALSE')");
  }

  void NovaExecucao(bool prSaida) {
    FSessao = new TComponent(FDono.get());
    if (prSaida) {
      H = TLancamentoSaidaMGR::CreateMgr(FSessao, true, true, false);
      I = TLancamentoItemSaidaMGR::CreateMgr(H, true, true);
      C = TOKA_EMP_TC190SAIMGR::CreateMgr(FSessao, true, true);
      FCab = new TImportacaoLancamentoSaida(FSessao);
      FItem = new TImportacaoItemLancamentoSaida(FSessao);
      FC190 = std::make_unique<TImportacaoC190SAI>(FSessao);
    } else {
      H = TLancamentoEntradaMGR::CreateMgr(FSessao, true, true, true);
      I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
      C = TOKA_EMP_TC190ENTMGR::CreateMgr(FSessao, true, true);
      FCab = new TImportacaoLancamentoEntrada(FSessao);
      FItem = new TImportacaoItemLancamentoEntrada(FSessao);
      FC190 = std::make_unique<TImportacaoC190ENT>(FSessao);
    }
    H->AddAggregateDAO(I);
    I->AddAggregateDAO(C);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(FSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FCab->SetDAOLancamento(H);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
    FC190->SetDAOC190(C);
    FC190->SetImportacaoMovItem(FItem);
  }

  int Cabecalho(int prEmp, int prNumero, int prSituacao = 0) {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay("55");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetRefLanLay(202403);
    if (prSituacao) FCab->SetCodSitNFLay(prSituacao);
    FCab->SetRegistro(false, false);
    const int wChave = FCab->GetChaveLancamento();
    H->Post();
    return wChave;
  }

  // The item line of a nature, then its C190 lines; answers the item's order.
  int Item(int prEmp, int prChave, int prNat, const std::vector<TLinhaC190>& prLinhas) {
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(prEmp);
    FItem->SetChaveLay(prChave);
    FItem->SetCodNatLay(prNat);
    FItem->SetVlrContabLay(M("100"));
    FItem->SetRegistro(false, false, false, false);
    const int wOrdem = FItem->GetOrdemLancamento();
    C190(prEmp, prChave, wOrdem, prLinhas);
    return wOrdem;
  }

  void C190(int prEmp, int prChave, int prOrdem, const std::vector<TLinhaC190>& prLinhas) {
    for (const auto& l : prLinhas) {
      FC190->InicializaVariaveis();
      FC190->SetCODEMP_Lay(prEmp);
      FC190->SetCHAVE_Lay(prChave);
      FC190->SetORDEM_Lay(prOrdem);
      FC190->SetCST(l.CST);
      FC190->SetALIQICMS_Lay(M(l.Aliquota));
      FC190->SetVLRBCICMS_Lay(M(l.Base));
      FC190->SetVLROPER_Lay(M(l.Base));
      FC190->SetVLRICMSST_Lay(M(l.ST));
      FC190->SetVLRBCICMSST_Lay(M(l.ST));
      FC190->SetVLRIPI_Lay(M(l.IPI));
      FC190->SetVLRICMS_Lay(M(l.ICMS));
      FC190->SetRegistro();
    }
  }

  void Confirma() {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      const int wNova = H->InheritsFrom("TLancamentoSaidaMGR") ? TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1)
                                                              : TLancamentoEntradaMGR::GetChaveLancamento(e, 0, 1);
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, wNova);
    }
    H->CommitRetanning();
    I->CommitRetanning();
    C->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    FC190.reset();
    delete FSessao;
  }

  // "company|item|number|CST code|rate|base|ST|IPI" of the stored rows of a side, sorted.
  std::vector<std::string> Linhas(const std::string& prLado) {
    std::vector<std::string> r;
    auto t = [](const Variant& v) { return v.IsNull() ? std::string("-") : v.AsCurrency().ToFixed(2); };
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select m.BDCODEMP, c.BDORDEM, c.BDCODIGO, c.BDCODCSTICMS, c.BDALIQICMS, c.BDVLRBCICMS, c.BDVLRICMSST, "
             "c.BDVLRIPI from OKA_EMP_TC190" + prLado + " c join OKA_EMP_TMOV" + prLado +
             " m on (m.BDCODEMP = c.BDCODEMP and m.BDCHAVE = c.BDCHAVE)"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" +
                  (l[3].IsNull() ? "-" : l[3].AsString()) + "|" + t(l[4]) + "|" + t(l[5]) + "|" + t(l[6]) + "|" +
                  t(l[7]));
    std::sort(r.begin(), r.end());
    return r;
  }
};

// Incoming: three lines of one item make rows 1, 2, 3 whatever their CSTs; the next item starts at
// 1; an item met again after another goes on after its rows. A nature without substitution ends with
// ST 0; a company outside IPI with IPI 0, one with IPI keeps it. An unknown CST leaves the code.
TEST_F(ImportacaoC190, IncomingRowsNumberedPerItemTwiceInARunASecondRunAndAnotherCompany) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao(false);
    for (int wEmp : {1, 5}) {
      const int k = Cabecalho(wEmp, 100);
      const int o1 = Item(wEmp, k, 1102000, {{"000", "18", "100", "5", "2"}, {"060", "18", "50"}, {"020", "12", "30"}});
      Item(wEmp, k, 1405000, {{"000", "18", "10", "7", "1"}, {"999", "7", "5"}});
      ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmp), Variant(k), Variant(o1)}));
      C190(wEmp, k, o1, {{"000", "4", "1"}});
      EXPECT_EQ(FC190->GetCodigoRegistro(), 4);
    }
    Confirma();
  }
  std::vector<std::string> wEsperado;
  for (const char* e : {"1", "5"}) {
    const std::string x = e;
    // Outside IPI every row ends with IPI 0, given or not.
    const bool wIPI = x == "5";
    auto ipi = [&](const char* v) { return wIPI ? std::string(v) : std::string("0,00"); };
    for (int i = 0; i < 2; ++i)
      wEsperado.insert(wEsperado.end(),
                       {x + "|1|1|1|18,00|100,00|5,00|" + ipi("2,00"), x + "|1|2|9|18,00|50,00|-|" + ipi("-"),
                        x + "|1|3|3|12,00|30,00|-|" + ipi("-"), x + "|1|4|1|4,00|1,00|-|" + ipi("-"),
                        x + "|2|1|1|18,00|10,00|0,00|" + ipi("1,00"), x + "|2|2|-|7,00|5,00|0,00|" + ipi("-")});
  }
  std::sort(wEsperado.begin(), wEsperado.end());
  EXPECT_EQ(Linhas("ENT"), wEsperado);
}

// Outgoing: a second line of the same item, CST and rate adds onto the first row and keeps its number
// and rate; another rate makes the next number; the next item starts at 1.
TEST_F(ImportacaoC190, OutgoingSameCSTAndRateAddedAnotherRateNextNumber) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao(true);
    const int k = Cabecalho(4, 200);
    Item(4, k, 5102000, {{"000", "18", "100", "5"}, {"000", "18", "50", "1"}, {"000", "12", "20"}});
    EXPECT_EQ(FC190->GetCodigoRegistro(), 2);
    Item(4, k, 5405000, {{"060", "0", "40", "3"}});
    Confirma();
  }
  const std::vector<std::string> wUma = {"4|1|1|1|18,00|150,00|6,00|0,00", "4|1|2|1|12,00|20,00|-|0,00",
                                         "4|2|1|9|0,00|40,00|0,00|0,00"};
  std::vector<std::string> wEsperado;
  for (const auto& l : wUma) wEsperado.insert(wEsperado.end(), {l, l});
  std::sort(wEsperado.begin(), wEsperado.end());
  EXPECT_EQ(Linhas("SAI"), wEsperado);
}

// The plans each company gets: SC the Santa Catarina plan, SP the São Paulo plan, another state the
// adjustment plan only; a run over several companies follows each company's state.
TEST_F(ImportacaoC190, EachCompanyGetsThePlansOfItsState) {
  NovaExecucao(false);
  struct {
    int Emp;
    const char* Classe;
  } const cCasos[] = {{3, "TOKA_BASE_TPLANOACOESSEFSCMGR"}, {1, "TOKA_BASE_TPLANOACOESCATSPMGR"}, {4, ""}, {5, ""}};
  for (const auto& c : cCasos) {
    const int k = Cabecalho(c.Emp, 300);
    Item(c.Emp, k, 1102000, {{"000", "18", "10"}});
    if (*c.Classe) {
      ASSERT_NE(FC190->GetDAOAcoesCAT(), nullptr) << c.Emp;
      EXPECT_EQ(FC190->GetDAOAcoesCAT()->ClassName(), c.Classe);
    } else {
      EXPECT_EQ(FC190->GetDAOAcoesCAT(), nullptr) << c.Emp;
    }
    EXPECT_NE(FC190->GetDAOAcoesAjuste(), nullptr) << c.Emp;
  }
  Confirma();
}

// The São Paulo plan of the company writes its observation and adjustment for each row into the C195
// manager; a cancelled note, with cancelled notes zeroed, gets its rows and no plan; with the
// parameter off the plan applies to it too.
TEST_F(ImportacaoC190, ThePlanWritesTheObservationOfEachRowExceptForAZeroedCancelledNote) {
  SQL("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEXP, BDNOMEOBS, BDTIPOOBS) values (901, null, 'Observação', 0)");
  SQL("insert into OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU) values (501, 'SP10090718', 'Ajuste')");
  TComponent d(nullptr);
  auto* P = TOKA_BASE_TPLANOCATSPMGR::CreateMgr(&d, true);
  P->CommandText("select * from OKA_BASE_TPLANOCATSP where 1 = 0");
  P->Append();
  const int wPlano = P->GetChaveServidor(0, 1);
  P->SetCODPLACAT(wPlano);
  P->SetDESCRICAO("SP");
  P->SetPLANODEFAULT_Bool(false);
  P->SetREADONLY_Bool(false);
  P->Post();
  auto* A = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(&d, true);
  A->CommandText("select * from OKA_BASE_TPLANOACOESCATSP where 1 = 0");
  A->Append();
  A->SetCODPLACAT(wPlano);
  A->SetCHAVE(A->GetChaveServidor(wPlano, 0, 1));
  A->SetMOVIMENTO(0);
  A->FieldByName("BDCODOBSC195").SetAsInteger(901);
  A->FieldByName("BDCODAJUC197").SetAsInteger(501);
  A->FieldByName("BDSUMPROD").SetAsString("TRUE");  // the value: the row's operation value
  A->Post();
  SQL("update TEMPRESAS set BDCODPLACATSP = " + std::to_string(wPlano) + " where BDCODEMP = 1");
  for (bool wZera : {true, false}) {
    SQL(std::string("update TPARGER set BDZERANFCANCELADA = '") + (wZera ? "TRUE" : "FALSE") + "'");
    NovaExecucao(false);
    auto* C195 = TOKA_EMP_TC195ENTMGR::CreateMGR(FSessao, true, true);
    H->AddAggregateDAO(C195);
    auto* O = TObservacaoMGR::CreateMgr(FSessao, false, false, true);
    O->CommandText("select * from OKA_BASE_TOBSERVACAO where 1 = 0");
    FItem->SetDAOObservacao(O);
    FC190->SetDaoC195(C195);
    const int k1 = Cabecalho(1, 400);
    Item(1, k1, 1102000, {{"000", "18", "100", "-1", "-1", "18"}});
    ASSERT_NE(FC190->GetDAOAcoesCAT(), nullptr);
    ASSERT_NE(FC190->GetDAOAcoesCAT()->DAOAcoesExistentes(), nullptr);
    EXPECT_EQ(C195->RecordCount(), 1) << wZera;
    const int k2 = Cabecalho(1, 401, 2);
    Item(1, k2, 1102000, {{"000", "18", "100", "-1", "-1", "18"}});
    EXPECT_EQ(C195->RecordCount(), wZera ? 0 : 1) << wZera;  // the view of the current note
    std::vector<int> wNotas;
    for (auto k : {k1, k2})
      if (H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k)}) && C195->RecordCount() > 0)
        wNotas.push_back(k == k1 ? 400 : 401);
    EXPECT_EQ(wNotas, (wZera ? std::vector<int>{400} : std::vector<int>{400, 401}));
    FC190.reset();
    delete FSessao;
  }
}

}  // namespace ImportacaoC190Test_

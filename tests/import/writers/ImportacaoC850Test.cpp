// The C850 writer driven as the SPED importer drives it: the CF-e SAT exit by the header writer,
// each item line by the exit item writer, then that line's C850 records (InicializaVariaveis, the
// line's company, key and order, SetCST, amounts, SetRegistro); the review confirms the headers
// with the server's keys. Twice in a run, a second run, another company.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoC850Padrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoC850Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

// One C850 record of the file.
struct TC850Arquivo {
  int Ordem;
  const char* CST;
  const char* Aliq;
  const char* Oper;
  const char* Base;
  const char* ICMS;
};

class ImportacaoC850 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TComponent* FSessao = nullptr;
  TLancamentoSaidaMGR* H = nullptr;
  TLancamentoItemEntSaiMGR* I = nullptr;
  TOKA_EMP_TC850SAIMGR* C = nullptr;
  TImportacaoLancamentoSaida* FCab = nullptr;
  TImportacaoItemLancamentoSaida* FItem = nullptr;
  TImportacaoC850SAI* FC850 = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (1, 'SP', 3550308, 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF) VALUES (3, 'SP 3', 3550308, 26)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Consumidor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (59, '59')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (5102000, '5102')");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (5405000, '5405')");
  }

  // The objects of one import run, as the SPED importer makes them.
  void NovaExecucao() {
    FSessao = new TComponent(FDono.get());
    H = TLancamentoSaidaMGR::CreateMgr(FSessao, true, true);
    I = TLancamentoItemSaidaMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    auto* V = TVarAliqICMSMGR::CreateMgr(I, true, false, true, false, ttmSai);
    I->AddAggregateDAO(V);
    C = TOKA_EMP_TC850SAIMGR::CreateMgr(I, true, false, true);
    I->AddAggregateDAO(C);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(FSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FCab = new TImportacaoLancamentoSaida(FSessao);
    FCab->SetDAOLancamento(H);
    FItem = new TImportacaoItemLancamentoSaida(FSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
    FC850 = new TImportacaoC850SAI(FSessao);
    FC850->SetDAOC850(C);
    FC850->SetImportacaoMovItem(FItem);
  }

  int Cabecalho(int prEmp, int prNumero) {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("CFE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay("59");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetRefLanLay(202403);
    FCab->SetRegistro(false, false);
    const int wChave = FCab->GetChaveLancamento();
    H->Post();
    return wChave;
  }

  // An item line of the exit (lines of one nature are one line); answers its order.
  int Item(int prEmp, int prChave, const char* prContab, int prNat = 5102000) {
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(prEmp);
    FItem->SetChaveLay(prChave);
    FItem->SetCodNatLay(prNat);
    FItem->SetVlrContabLay(M(prContab));
    FItem->SetRegistro(false, false, false, false);
    return I->FN("BDORDEM").AsInteger();
  }

  // The C850 record of the item line prOrdem; answers the row's code the writer gives back.
  int C850(int prEmp, int prChave, const TC850Arquivo& r) {
    FC850->InicializaVariaveis();
    FC850->SetCODEMP_Lay(prEmp);
    FC850->SetCHAVE_Lay(prChave);
    FC850->SetORDEM_Lay(r.Ordem);
    FC850->SetCST(r.CST);
    FC850->SetALIQICMS_Lay(M(r.Aliq));
    FC850->SetVLROPER_Lay(M(r.Oper));
    FC850->SetVLRBCICMS_Lay(M(r.Base));
    FC850->SetVLRICMS_Lay(M(r.ICMS));
    FC850->SetRegistro();
    return FC850->GetOrdemC850();
  }

  void Confirma() {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, TLancamentoSaidaMGR::GetChaveLancamento(e, 0, 1));
    }
    H->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string w;
      for (size_t i = 0; i < l.size(); ++i) {
        if (i) w += "|";
        w += l[i].IsNull() ? "-" : l[i].AsString();
      }
      r.push_back(w);
    }
    return r;
  }
};

// Rows per item, CST and rate: numbered within the item from 1, merged when met again (amounts
// added, rate replaced), a row of item 1 after item 2 numbered after item 1's rows; an unknown CST
// writes no code. Items: 200.00 and 30.00. The same coupon in two companies, twice in a run and again in a second run.
TEST_F(ImportacaoC850, RowsPerItemCSTAndRateNumberedWithinTheItem) {
  const TC850Arquivo wArquivo[] = {
      {1, "000", "18", "100", "100", "18"},  // item 1 row 1
      {1, "060", "0", "40", "0", "0"},       // item 1 row 2
      {1, "000", "18", "50", "50", "9"},     // added to row 1
      {2, "000", "12", "30", "30", "3.6"},   // item 2 row 1
      {1, "999", "7", "10", "10", "0.7"},    // back on item 1: row 3, no CST
  };
  const int wCodigos[] = {1, 2, 1, 1, 3};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE(wRun);
    NovaExecucao();
    for (int e : {1, 3})
      for (int wVez = 0; wVez < 2; ++wVez) {
        const int k = Cabecalho(e, 700 + wVez);
        int n = 0;
        for (const auto& r : wArquivo) {
          // Each record's item line first: item 1 of 5102, item 2 of 5405 (a line met again is merged).
          ASSERT_EQ(Item(e, k, r.Oper, r.Ordem == 1 ? 5102000 : 5405000), r.Ordem);
          EXPECT_EQ(C850(e, k, r), wCodigos[n]) << n;
          ++n;
        }
      }
    Confirma();
  }
  const std::vector<std::string> wCupom = {"1|1|1|18|150|150|27", "1|2|9|0|40|0|0", "1|3|-|7|10|10|0,7",
                                           "2|1|1|12|30|30|3,6"};
  std::vector<std::string> wEsperado;
  for (int e : {1, 3})
    for (int c = 0; c < 4; ++c)
      for (const auto& l : wCupom) wEsperado.push_back(std::to_string(e) + "|" + l);
  EXPECT_EQ(Linhas("select c.BDCODEMP, c.BDORDEM, c.BDCODIGO, c.BDCODCSTICMS, c.BDALIQICMS, c.BDVLROPER, "
                   "c.BDVLRBCICMS, c.BDVLRICMS from OKA_EMP_TC850SAI c order by c.BDCODEMP, c.BDCHAVE, c.BDORDEM, "
                   "c.BDCODIGO"),
            wEsperado);
  // Every row under a confirmed item line.
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TC850SAI c where not exists (select 1 from OKA_EMP_TMOVSAIITENS i "
                   "where i.BDCODEMP = c.BDCODEMP and i.BDCHAVE = c.BDCHAVE and i.BDORDEM = c.BDORDEM)"),
            std::vector<std::string>{"0"});
}

// SetCST: a text of the registry gives code and text; an unknown one leaves both as they were.
TEST_F(ImportacaoC850, CSTFromTheRegistryOrLeftUnset) {
  NovaExecucao();
  const int k = Cabecalho(1, 800);
  Item(1, k, "10");
  struct {
    const char* CST;
    const char* Codigo;
    const char* Texto;
  } wCasos[] = {{"060", "9", "060"}, {"999", "-", "-"}, {"000", "1", "000"}};
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.CST);
    const int wNovo = C->RecordCount() + 1;
    ASSERT_EQ(C850(1, k, {1, c.CST, "0", "1", "0", "0"}), wNovo);
    EXPECT_EQ(C->FN("BDCODCSTICMS").IsNull() ? std::string("-") : C->FN("BDCODCSTICMS").AsString(), c.Codigo);
    TField* f = C->FindField("BDCSTICMS");
    if (f) { EXPECT_EQ(f->IsNull() ? std::string("-") : f->AsString(), c.Texto); }
  }
}

}  // namespace ImportacaoC850Test_

namespace ImportacaoC850Test_ {

// The item line's plans applied again with the C850 row as the register row: a plan row of
// company 1 setting ICMS at 12 % with its value computed rewrites the C850 row (rate, ICMS on the
// row's own base) as it rewrote the item line, once (the line is not rewritten a second time);
// company 3, without plans, keeps what the file gave.
TEST_F(ImportacaoC850, TheItemLinesPlansReachTheC850Row) {
  SQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 9, 202401, 1)");
  {
    auto* p = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), true, false);
    p->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    p->Append();
    p->SetCODPLATROCA(9);
    p->SetCHAVE(1);
    p->SetTIPOLAN(tltAmbos);
    p->FieldByName("BDALIQICMSACAO").SetAsInteger(4);
    p->FieldByName("BDALIQICMS").SetAsCurrency(M("12"));
    p->FieldByName("BDVALORICMSACAO").SetAsInteger(2);
    p->AtualizaQtdFiltro();
    p->Post();
  }
  for (int wRun = 1; wRun <= 2; ++wRun) {
    SCOPED_TRACE(wRun);
    NovaExecucao();
    for (int e : {1, 3}) {
      const int k = Cabecalho(e, 900);
      FItem->InicializaVariaveis();
      FItem->SetCodEmpLay(e);
      FItem->SetChaveLay(k);
      FItem->SetCodNatLay(5102000);
      FItem->SetVlrContabLay(M("100"));
      FItem->SetAliqICMSLay(M("18"));
      FItem->SetBaseICMSLay(M("100"));
      FItem->SetVlrICMSLay(M("18"));
      FItem->SetRegistro(true, false, false, false);  // the writer loads the company's plans
      EXPECT_EQ(C850(e, k, {1, "000", "18", "100", "50", "9"}), 1);
    }
    Confirma();
  }
  // Company 3 has no plan: its row stays as the file gave it.
  EXPECT_EQ(Linhas("select c.BDCODEMP, c.BDALIQICMS, c.BDVLRBCICMS, c.BDVLRICMS from OKA_EMP_TC850SAI c order by "
                   "c.BDCODEMP, c.BDCHAVE"),
            (std::vector<std::string>{"1|12|50|6", "1|12|50|6", "3|18|50|9", "3|18|50|9"}));
  EXPECT_EQ(Linhas("select i.BDCODEMP, i.BDALIQICMS, i.BDVLRICMS from OKA_EMP_TMOVSAIITENS i order by i.BDCODEMP, "
                   "i.BDCHAVE"),
            (std::vector<std::string>{"1|12|12", "1|12|12", "3|18|18", "3|18|18"}));
}

}  // namespace ImportacaoC850Test_

// The item-total writers of a reading driven as the SPED importer drives them: the reading staged on
// the bulk header manager, for the rate totalizers the total row written first by the totals-by-rate
// writer and its order handed on, each item line through its writer, the values given back read,
// the session committed; a second run, another company with the same reading key.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LeiturasImportadas.h"
#include "import/writers/uImportacaoRedZC425.h"
#include "import/writers/uImportacaoVarAliqRedZ.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425ALIQISSDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"

using namespace escrita;

namespace ImportacaoItensRedZC425Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

// A line of a totalizer as the file gives it; "-1" leaves an amount unset.
struct TLinhaC425 {
  int Tot;
  const char* Prod;
  const char* Qtd;
  const char* Valor;
  const char* PIS = "-1";
  const char* AliqPIS = "-1";
  int NumTot = -1;
  int Cidade = 0;
  bool Servico = false;
  int NatImportador = 0;  // with NaoGeraC490
};

class ItensRedZC425 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    Exec("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e : {1, 2}) {
      Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'E', 3550308)");
      Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (" + std::to_string(e) +
           ", 3, 7, 'S1')");
    }
  }

  static void Valores(TImportacaoRedZC425Padrao& w, int prEmp, int prChave, const TLinhaC425& l) {
    w.SetCodEmpLay(prEmp);
    w.SetChaveLay(prChave);
    w.SetOrdemTotLay(l.Tot);
    w.SetNumTotLay(l.NumTot);
    w.SetCodProdArqLay(l.Prod);
    w.SetQtdAcuLay(M(l.Qtd));
    w.SetVlrAcuLay(M(l.Valor));
    w.SetVlrPISLay(M(l.PIS));
    w.SetAliq_PISLay(M(l.AliqPIS));
    w.SetCodCidLay(l.Cidade);
    w.SetServico(l.Servico);
    if (l.NatImportador) {
      w.SetNaoGeraC490(true);
      w.SetCodNat(l.NatImportador);
    }
  }

  static void Escreve(TImportacaoRedZC425& w, int prEmp, int prChave, const TLinhaC425& l) {
    w.InicializaVariaveis();
    Valores(w, prEmp, prChave, l);
    w.SetRegistro();
  }

  // The reading's total at a rate written first, then its item line under the total's order.
  static void EscreveAliq(TImportacaoVarAliqRedZ& t, TImportacaoRedZC425Aliq& w, int prEmp, int prChave,
                          const char* prAliq, const TLinhaC425& l) {
    t.InicializaVariaveis();
    t.SetCodEmpLay(prEmp);
    t.SetChaveMRCLay(prChave);
    t.SetBaseICMSLay(M(l.Valor));
    t.SetAliqICMSLay(M(prAliq));
    t.SetVlrICMSLay(M(l.Valor) * M(prAliq) / Currency(100));
    t.SetRegistro();
    w.InicializaVariaveis();
    Valores(w, prEmp, prChave, l);
    w.SetOrdemICMSLay(t.GetOrdemICMSLay());
    w.SetAliqICMSVarAliqLay(t.GetAliqICMSLay());
    w.SetRegistro();
  }

  std::vector<std::string> Linhas(const std::string& prSQL) { return teste::LinhasConsulta(FBanco.Conexao(), prSQL); }

  void ConfereLivros() { teste::ConfereLivrosLeituras(FBanco.Conexao()); }
};

// Plain totalizers: a product met again under its totalizer is added to its row (the rates and the
// totalizer number of the second line), a line without product always gets a new row, the analytic
// columns follow the totalizer order, the service flag, the city and the importer's nature; a line
// with nothing writes nothing. Another company's reading of the same key numbers its own rows.
TEST_F(ItensRedZC425, PlainTotalizersRowsOrdersAndAnalyticColumns) {
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  TImportacaoRedZC425 w(FDono.get());
  w.SetDAOC425(h->GetDAORedZC425());
  w.SetDAOLancRedZ(h);

  teste::LeituraImportada(h, 1, 10, 1);
  Escreve(w, 1, 10, {5, "P1", "1", "10", "0.1", "0.65", 1});
  EXPECT_EQ(w.GetCodNatLay(), 5405000);
  Escreve(w, 1, 10, {5, " P1", "2", "20", "0.2", "1.65", 2});
  EXPECT_EQ(w.GetOrdemC425(), 2);  // "P1" with a blank is another code of the file
  Escreve(w, 1, 10, {5, "P1", "2", "20", "0.2", "1.65", 2});
  EXPECT_EQ(w.GetOrdemC425(), 1);
  Escreve(w, 1, 10, {6, "#", "1", "5"});
  Escreve(w, 1, 10, {6, "", "1", "6"});
  Escreve(w, 1, 10, {4, "S1", "1", "7"});
  Escreve(w, 1, 10, {1, "S2", "1", "8", "-1", "-1", -1, 0, true});
  Escreve(w, 1, 10, {7, "#", "1", "9", "-1", "-1", -1, 3550308});
  Escreve(w, 1, 10, {1, "P9", "1", "4", "-1", "-1", -1, 0, true, 5102001});
  EXPECT_EQ(w.GetCodNatLay(), 5933000);  // the service flag still applies
  // Nothing to write: no row, and the current row is left as it was.
  TDAOFactory* c = h->GetDAORedZC425();
  const int wAntes = c->RecordCount();
  w.InicializaVariaveis();
  w.SetCodEmpLay(1);
  w.SetChaveLay(10);
  w.SetOrdemTotLay(5);
  w.SetRegistro();
  EXPECT_EQ(c->RecordCount(), wAntes);
  EXPECT_NE(c->GetState(), sdInsertDAO);

  teste::LeituraImportada(h, 2, 10, 1);
  Escreve(w, 2, 10, {5, "P1", "1", "3"});
  h->CommitRetanning();
  ASSERT_TRUE(h->GravaTemporarioNaBase()) << h->GetErroGravacao();

  EXPECT_EQ(Linhas("select BDCODEMP, BDORDEMTOT, BDORDEMC425, BDQTDACU, BDVLRACU, BDVLRPIS, BDALIQ_PIS, BDNUMTOT, "
                   "BDCODNAT, BDCODCSTICMS, BDCODCID, BDALIQTOT, BDBASEICMS from OKA_EMP_TREDZC425 where BDCHAVE = 10 "
                   "order by BDCODEMP, BDORDEMTOT, BDORDEMC425"),
            (std::vector<std::string>{
                "1|1|1|1|8|-|-|-|5933000|1|-|0|0",        "1|1|2|1|4|-|-|-|5933000|-|-|0|0",
                "1|4|1|1|7|-|-|-|5933000|11|-|0|0",       "1|5|1|3|30|0,3|1,65|2|5405000|9|-|0|0",
                "1|5|2|2|20|0,2|1,65|2|5405000|9|-|0|0",  "1|6|1|1|5|-|-|-|5102000|5|-|0|0",
                "1|6|2|1|6|-|-|-|5102000|5|-|0|0",        "1|7|1|1|9|-|-|-|5357000|6|3550308|0|0",
                "2|5|1|1|3|-|-|-|5405000|9|-|0|0"}));
  ConfereLivros();

  // A second run: the reading's rows start again at order 1.
  auto* h2 = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  TImportacaoRedZC425 w2(FDono.get());
  w2.SetDAOC425(h2->GetDAORedZC425());
  teste::LeituraImportada(h2, 1, 11, 2);
  Escreve(w2, 1, 11, {5, "P1", "1", "10"});
  Escreve(w2, 1, 11, {5, "P1", "1", "10"});
  h2->CommitRetanning();
  ASSERT_TRUE(h2->GravaTemporarioNaBase()) << h2->GetErroGravacao();
  EXPECT_EQ(Linhas("select BDORDEMC425, BDQTDACU, BDVLRACU from OKA_EMP_TREDZC425 where BDCHAVE = 11"),
            (std::vector<std::string>{"1|2|20"}));
  ConfereLivros();
}

// Rate totalizers: the items under the total row the totals writer gave back; a product met again
// under its ICMS total adds its base and tax to the row's; the values given back are the line's.
// ISS: 10.00 at 2.5 gives 0.25 and the service nature.
TEST_F(ItensRedZC425, RateTotalizersLinkToTheirTotalAndAddBaseAndTax) {
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  TImportacaoVarAliqRedZ t(FDono.get());
  t.SetOKA_EMP_TREDZVARALIQMGR(h->GetOKA_EMP_TREDZVARALIQ());
  TImportacaoRedZC425Aliq w(FDono.get());
  w.SetDAOC425(h->GetOKA_EMP_TREDZVARALIQ()->GetDAORedZC425AliqICMS());
  w.SetDAOLancRedZ(h);
  teste::LeituraImportada(h, 1, 10, 1);
  EscreveAliq(t, w, 1, 10, "18", {1, "P1", "1", "100"});
  EscreveAliq(t, w, 1, 10, "12", {1, "P1", "1", "40"});
  EscreveAliq(t, w, 1, 10, "18", {1, "P1", "1", "50"});
  EXPECT_EQ(w.GetOrdemC425(), 1);
  EXPECT_EQ(w.GetAliqICMSLay(), M("18"));
  EXPECT_EQ(w.GetBaseICMSLay(), M("50"));
  EXPECT_EQ(w.GetVlrICMSLay(), M("9"));
  EXPECT_EQ(w.GetCodNatLay(), 5102000);

  TImportacaoVarAliqISSRedZ ti(FDono.get());
  ti.SetOKA_EMP_TREDZVARALIQISSMGR(h->GetOKA_EMP_TREDZVARALIQISS());
  ti.InicializaVariaveis();
  ti.SetCodEmpLay(1);
  ti.SetChaveMRCLay(10);
  ti.SetBaseISSLay(M("10"));
  ti.SetAliqISSLay(M("2.5"));
  ti.SetVlrISSLay(M("0.25"));
  ti.SetRegistro();
  TImportacaoRedZC425AliqISS wi(FDono.get());
  wi.SetDAOC425(h->GetOKA_EMP_TREDZVARALIQISS()->GetDAORedZC425AliqISS());
  wi.InicializaVariaveis();
  Valores(wi, 1, 10, {3, "S1", "1", "10"});
  wi.SetOrdemISSLay(ti.GetOrdemISSLay());
  wi.SetAliqISSVarAliqLay(M("2.5"));
  wi.SetRegistro();
  EXPECT_EQ(wi.GetVlrISSLay(), M("0.25"));
  EXPECT_EQ(wi.GetCodNatLay(), 5933000);

  h->CommitRetanning();
  ASSERT_TRUE(h->GravaTemporarioNaBase()) << h->GetErroGravacao();
  EXPECT_EQ(Linhas("select BDORDEMICMS, BDORDEMC425, BDVLRACU, BDALIQTOT, BDBASEICMS, BDVLRICMS, BDCODNAT, "
                   "BDCODCSTICMS from OKA_EMP_TREDZC425ALIQ order by BDORDEMICMS, BDORDEMC425"),
            (std::vector<std::string>{"1|1|150|18|150|27|5102000|1", "2|1|40|12|40|4,8|5102000|1"}));
  EXPECT_EQ(Linhas("select BDORDEMICMS, BDBASEICMS, BDVLRICMS from OKA_EMP_TREDZVARALIQ order by BDORDEMICMS"),
            (std::vector<std::string>{"1|150|27", "2|40|4,8"}));
  EXPECT_EQ(Linhas("select BDORDEMISS, BDORDEMC425, BDVLRACU, BDALIQTOT, BDBASEISS, BDVLRISS, BDCODNAT from "
                   "OKA_EMP_TREDZC425ALIQISS"),
            (std::vector<std::string>{"1|1|10|2,5|10|0,25|5933000"}));
  ConfereLivros();
}

}  // namespace ImportacaoItensRedZC425Test_

// PER credit requests and their DCOMP compensations kept through their managers for two companies:
// the panel's balance and situation and its filters, the delete rule and the delete of a request with
// its compensations and settlement links (saved again afterwards), the links of the DARF settlements
// a compensation produced (a payment key that is not a number refused with nothing changed), the
// keys and orders issued as the first of each block, and the PER/DCOMP report's running balance.
// The books and the document trees are checked after each scenario.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "export/federal/uOKA_EMP_TMOVDCOMPDBMGR.h"
#include "export/federal/uOKA_EMP_TMOVPERDBMGR.h"
#include "export/federal/uSQLRelPERDComp.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace PerDcompTest_ {

struct TDialogosPerDcomp : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosPerDcomp() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosPerDcomp() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

Currency M(const char* prTexto) { return Currency::Parse(prTexto); }

// What a request is: value, reference, transmission date and its outcome.
struct TPedidoPER {
  const char* Valor;
  int RefLan;
  TDateTime Transmitido;
  bool Cancelada = false;
  bool Recusada = false;
  bool Bancaria = false;
  int Retifica = 0;  // the key of the request this one rectifies
};

class PerDcomp : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TDialogosPerDcomp FDialogos;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Conta(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    for (auto [c, cnpj] : {std::pair<int, const char*>{70, "11.222.333/0001-81"}, {80, "11.444.777/0001-61"}})
      Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODUF) values (" + std::to_string(c) +
           ", 'Metalúrgica Aurora " + std::to_string(c) + "', '" + cnpj + "', 24)");
    Exec("insert into OKA_BASE_TPERTPDOC (BDCODTPDOC, BDDESCRICAO) values (1, 'Pedido Eletrônico de Restituição')");
    Exec("insert into OKA_BASE_TPERORICRED (BDCODORICRED, BDDESCRICAO) values (2, 'Pagamento Indevido ou a Maior')");
    Exec("insert into OKA_BASE_TDCOMPTPDEB (BDCODTPDEB, BDDESCRICAO) values (5, 'Débito de IRPJ')");
  }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  int Pedido(int prEmp, const TPedidoPER& p) {
    auto* m = TOKA_EMP_TMOVPERMGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from OKA_EMP_TMOVPER where 1 = 0");
    const int k = TOKA_EMP_TMOVPERMGR::GetChaveServidor(prEmp, 0, 1);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(k);
    m->SetTPPEDIDO(0);
    m->SetREFLAN(p.RefLan);
    m->SetVALOR(M(p.Valor));
    m->SetCODTPDOC(1);
    m->SetCODORICRED(2);
    m->SetDTTRANSMITIDO(p.Transmitido);
    m->SetRECIBO("24.01.12.1234-" + std::to_string(prEmp) + "-" + std::to_string(k));
    m->SetCANCELADA(p.Cancelada);
    m->SetRECUSADA(p.Recusada);
    if (p.Recusada) m->SetMOTIVORECUSA("Crédito já utilizado");
    m->SetBANCARIA(p.Bancaria);
    m->SetRETIFICADO(p.Retifica != 0);
    if (p.Retifica) m->SetCHAVERETIFICADO(p.Retifica);
    m->Post();
    return k;
  }
  int Compensacao(int prEmp, int prChave, const char* prValor, bool prCancelada, int prDarf = 0) {
    auto* m = TOKA_EMP_TMOVDCOMPMGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from OKA_EMP_TMOVDCOMP where 1 = 0");
    const int o = TOKA_EMP_TMOVDCOMPMGR::GetOrdemServidor(prEmp, prChave, 1, 0);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(prChave);
    m->SetORDEM(o);
    m->SetREFLAN(202403);
    m->SetDTTRANSMITIDO(EncodeDate(2024, 3, 20));
    m->SetTPFORMAL(1);
    m->SetRECIBO("DCOMP-" + std::to_string(o));
    m->SetCANCELADA(prCancelada);
    if (prCancelada) {
      m->SetDTCANC(EncodeDate(2024, 4, 2));
      m->SetRECIBOCANC("CANC-" + std::to_string(o));
    }
    m->SetCODTPDEB(5);
    if (prDarf) m->SetCHAVEDARF(prDarf);
    m->SetVALOR(M(prValor));
    m->Post();
    return o;
  }
  // Panel of prEmp: key -> (balance, situation).
  std::map<int, std::pair<Currency, std::string>> Painel(int prEmp, int prRef, bool prSoComSaldo) {
    auto* m = TOKA_EMP_TMOVPERMGR::CreateMgr(FDono.get(), false);
    m->GetConsultaPainel(prEmp, prRef, false, prSoComSaldo);
    std::map<int, std::pair<Currency, std::string>> w;
    for (m->First(); !m->Eof(); m->Next())
      w[m->GetCHAVE()] = {m->FN("BDSALDO").AsCurrency(), m->FN("BDSITUACAO").AsString()};
    return w;
  }
  std::vector<std::vector<Variant>> Linhas(const std::string& prTabela, int prEmp) {
    return FBanco.Conexao().ConsultaSQL("select * from " + prTabela + " where BDCODEMP = " + std::to_string(prEmp) +
                                        " order by 1, 2, 3");
  }
};

TEST_F(PerDcomp, SaldoESituacaoDoPainelComOFiltroDeSaldo) {
  const TDateTime d = EncodeDate(2024, 2, 10);
  for (int e : {70, 80}) {
    const int a = Pedido(e, {"1.000,00", 202402, d});
    Compensacao(e, a, "300,00", false);
    Compensacao(e, a, "200,00", true);
    const int b = Pedido(e, {"500,00", 202402, d});
    Compensacao(e, b, "300,00", false);
    Compensacao(e, b, "200,00", true);
    const int c = Pedido(e, {"800,00", 202402, d});
    Compensacao(e, c, "100,00", false);
    const int r = Pedido(e, {"800,00", 202403, d, false, false, false, c});
    const int x = Pedido(e, {"400,00", 202402, d, true, true});
    const int y = Pedido(e, {"600,00", 202402, d, false, true});
    const int z = Pedido(e, {"900,00", 202402, d, false, false, true});
    const auto p = Painel(e, 0, false);
    ASSERT_EQ(p.size(), 7u);
    const std::vector<std::tuple<int, const char*, const char*>> cEsperado{
        {a, "700,00", "Aceita pela RFB"}, {b, "200,00", "Aceita pela RFB"}, {c, "0,00", "Retificada"},
        {r, "800,00", "Aceita pela RFB"}, {x, "0,00", "Cancelada"},       {y, "0,00", "Recusada"},
        {z, "0,00", "Recebida"}};
    for (const auto& [k, s, t] : cEsperado) {
      EXPECT_EQ(p.at(k).first, M(s)) << k;
      EXPECT_EQ(p.at(k).second, t) << k;
    }
    // Only with balance: the value less every compensation (the cancelled one too) above 0.
    const auto f = Painel(e, 0, true);
    EXPECT_EQ(f.count(a), 1u);
    EXPECT_EQ(f.count(b), 0u);
    EXPECT_EQ(f.count(r), 1u);
  }
  // A whole year (month 00) and a single month.
  EXPECT_EQ(Painel(70, 202400, false).size(), 7u);
  EXPECT_EQ(Painel(70, 202403, false).size(), 1u);
  EXPECT_EQ(Painel(70, 202300, false).size(), 0u);
  auto* m = TOKA_EMP_TMOVPERMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(m->GetWhereFiltros("M", 70, false, false, 202400).Texto(),
            " where M.BDCODEMP = 70 and M.BDREFLAN between 202401 and 202412");
  EXPECT_EQ(m->GetWhereFiltros("M", 70, false, false, 0).Texto(), " where M.BDCODEMP = 70");
  Confere();
}

TEST_F(PerDcomp, ConsultaLocalizaPorReciboEChavesDoServidor) {
  const int k = TOKA_EMP_TMOVPERMGR::GetChaveServidor(70, 0, 3);
  EXPECT_EQ(TOKA_EMP_TMOVPERMGR::GetChaveServidor(70, 0, 1), k + 3);
  const int o = TOKA_EMP_TMOVDCOMPMGR::GetOrdemServidor(70, k, 2, 0);
  EXPECT_EQ(TOKA_EMP_TMOVDCOMPMGR::GetOrdemServidor(70, k, 1, 0), o + 2);
  const int a = Pedido(70, {"1.234,56", 202405, EncodeDate(2024, 5, 3)});
  Pedido(80, {"99,00", 202405, EncodeDate(2024, 5, 3)});
  auto* m = TOKA_EMP_TMOVPERMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(m->GetChaveRecibo(70, "24.01.12.1234-70-" + std::to_string(a)), a);
  EXPECT_EQ(m->GetChaveRecibo(80, "24.01.12.1234-70-" + std::to_string(a)), 0);
  EXPECT_EQ(m->GetChaveRecibo(70, "x' or 1 = 1 --"), 0);
  m->GetConsulta(TTextoSQL("M.BDCODEMP = 70"));
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->FN("BDCODTPDOCDESC").AsString(), "1 - Pedido Eletrônico de Restituição");
  EXPECT_EQ(m->FN("BDCODORICREDDESC").AsString(), "2 - Pagamento Indevido ou a Maior");
  EXPECT_EQ(m->GetVALOR(), M("1.234,56"));
  m->SelectConsulta(70, a);
  EXPECT_EQ(m->RecordCount(), 1);
  m->SelectConsulta(70, a + 1000);
  EXPECT_EQ(m->RecordCount(), 0);
}

TEST_F(PerDcomp, PedidoComDCompNaoSeExcluiESemElaSaiComSuaArvore) {
  std::map<int, std::vector<std::vector<Variant>>> wAntes;
  for (int wVez = 0; wVez < 2; ++wVez) {
    std::map<int, int> wPedidos;
    for (int e : {70, 80}) {
      const int a = Pedido(e, {"1.000,00", 202402, EncodeDate(2024, 2, 10)});
      const int o = Compensacao(e, a, "300,00", true);
      Exec("insert into TOL_OKA_EMP_TMOVDCOMP (BDCODEMP, BDCHAVEPGTODARF, BDCHAVE, BDORDEM) values (" +
           std::to_string(e) + ", 900, " + std::to_string(a) + ", " + std::to_string(o) + ")");
      wPedidos[e] = a;
    }
    if (wVez == 0) wAntes[80] = Linhas("OKA_EMP_TMOVDCOMP", 80);
    auto* m = TOKA_EMP_TMOVPERMGR::CreateMgr(FDono.get(), true);
    FDialogos.Mensagens.clear();
    // The only compensation is cancelled: still refused.
    EXPECT_FALSE(m->PodeExcluirLancamento(70, wPedidos[70]));
    ASSERT_EQ(FDialogos.Mensagens.size(), 1u);
    EXPECT_EQ(FDialogos.Mensagens[0], "Lançamento de valores de crédito ^PER com ^DComp vinculada, não pode ser excluído!");
    const int s = Pedido(70, {"10,00", 202402, EncodeDate(2024, 2, 10)});
    EXPECT_TRUE(m->PodeExcluirLancamento(70, s));
    EXPECT_EQ(FDialogos.Mensagens.size(), 1u);
    // Deleted anyway through the manager (a caller that does not ask), the tree goes with it.
    for (int k : {wPedidos[70], s}) {
      m->SelectConsulta(70, k);
      ASSERT_EQ(m->RecordCount(), 1);
      m->Delete();
    }
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVPER where BDCODEMP = 70"), 0);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVDCOMP where BDCODEMP = 70"), 0);
    EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TMOVDCOMP where BDCODEMP = 70"), 0);
    EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TMOVDCOMP where BDCODEMP = 80"), wVez + 1);
    Confere();
    // Another company's rows untouched.
    if (wVez == 0) EXPECT_EQ(Linhas("OKA_EMP_TMOVDCOMP", 80), wAntes[80]);
  }
}

TEST_F(PerDcomp, VinculoEExclusaoDasBaixasPendentes) {
  const int a = Pedido(70, {"5.000,00", 202402, EncodeDate(2024, 2, 10)});
  const int b = Pedido(80, {"5.000,00", 202402, EncodeDate(2024, 2, 10)});
  Exec("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODPERIODO, BDDATAVCTO, BDMULTA,"
       " BDJUROS, BDTOTAL) values (70, 40, 202402, 1500.00, 7, '2024-03-20', 30.00, 12.50, 1542.50)");
  // The settlements prepared on the screen: payments 501, 502 and 503 of 70, 502 of 80.
  for (auto [e, p] : {std::pair<int, int>{70, 501}, {70, 502}, {70, 503}, {80, 502}})
    Exec("insert into TDARFGERPGTO (BDCODEMP, BDCHAVEDARF, BDORDEM, BDCHAVEPGTODARF, BDVALORPGTO) values (" +
         std::to_string(e) + ", 40, " + std::to_string(p) + ", " + std::to_string(p) + ", 500.00)");
  // Orders 1, 2 and 11 of the request (the server's orders of the company start above these).
  auto* m = TOKA_EMP_TMOVDCOMPMGR::CreateMgr(FDono.get(), true);
  m->CommandText("select * from OKA_EMP_TMOVDCOMP where 1 = 0");
  for (int o : {1, 2, 11}) {
    m->Append();
    m->SetCODEMP(70);
    m->SetCHAVE(a);
    m->SetORDEM(o);
    m->SetREFLAN(202403);
    m->SetCHAVEDARF(40);
    m->SetCODTPDEB(5);
    m->SetVALOR(M("500,00"));
    m->SetCANCELADA(o == 2);
    m->Post();
  }
  EXPECT_GT(TOKA_EMP_TMOVDCOMPMGR::GetOrdemServidor(70, a, 1, 0), 11);
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {70, a, 1}));
  // A payment key that is not a number: refused, nothing linked nor deleted, the list kept.
  m->SetListaBaixas({"1;501", "1;5x", "2;503"});
  EXPECT_THROW(m->CriaVinculoBaixa(), Exception);
  EXPECT_THROW(m->ApagaBaixasRestantes(), Exception);
  EXPECT_EQ(m->GetListaBaixas().Count(), 3);
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TMOVDCOMP"), 0);
  EXPECT_EQ(Conta("select count(*) from TDARFGERPGTO"), 4);
  // Order 1 links only 501 (once, though listed twice); the others stay listed.
  m->SetListaBaixas({"1;501", "11;502", "2;503", "1;501", "sem baixa"});
  m->CriaVinculoBaixa();
  EXPECT_EQ(m->GetListaBaixas().ToVector(), (std::vector<std::string>{"11;502", "2;503", "sem baixa"}));
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select BDCHAVEPGTODARF, BDCHAVE, BDORDEM from TOL_OKA_EMP_TMOVDCOMP"),
            (std::vector<std::vector<Variant>>{{501, a, 1}}));
  // The rest go: payments 502 and 503 of 70 only; the item without ";" stays.
  m->ApagaBaixasRestantes();
  EXPECT_EQ(m->GetListaBaixas().ToVector(), std::vector<std::string>{"sem baixa"});
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select BDCODEMP, BDCHAVEPGTODARF from TDARFGERPGTO order by 1, 2"),
            (std::vector<std::vector<Variant>>{{70, 501}, {80, 502}}));
  // A link the database refuses (no compensation of that order) is reported and nothing is kept.
  m->SetListaBaixas({"1;700"});
  Exec("delete from OKA_EMP_TMOVDCOMP where BDCODEMP = 70 and BDORDEM = 1 and BDCHAVE = " + std::to_string(b + a + 1000));
  {
    auto* f = TOKA_EMP_TMOVDCOMPMGR::CreateMgr(FDono.get(), true);
    f->CommandText("select * from OKA_EMP_TMOVDCOMP where 1 = 0");
    f->Append();
    f->SetCODEMP(70);
    f->SetCHAVE(a + 1000);
    f->SetORDEM(1);
    f->SetListaBaixas({"1;700"});
    EXPECT_THROW(f->CriaVinculoBaixa(), Exception);
    EXPECT_EQ(f->GetListaBaixas().Count(), 1);
    f->Cancel();
  }
  // The cancelled row of order 2: its links go, the links of order 1 stay.
  Exec("insert into TOL_OKA_EMP_TMOVDCOMP (BDCODEMP, BDCHAVEPGTODARF, BDCHAVE, BDORDEM) values (70, 601, " +
       std::to_string(a) + ", 2)");
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {70, a, 1}));
  m->ApagaBaixasCanceladas();
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TMOVDCOMP"), 2);
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {70, a, 2}));
  m->ApagaBaixasCanceladas();
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select BDCHAVEPGTODARF, BDORDEM from TOL_OKA_EMP_TMOVDCOMP"),
            (std::vector<std::vector<Variant>>{{501, 1}}));
  // The panel: the DARF's values, 0 and "Cancelada" for the cancelled row.
  auto* p = TOKA_EMP_TMOVDCOMPMGR::CreateMgr(FDono.get(), false);
  p->GetConsultaPainel(70, 202400, true, true);
  ASSERT_EQ(p->RecordCount(), 3);
  for (p->First(); !p->Eof(); p->Next()) {
    const bool c = p->GetORDEM() == 2;
    EXPECT_EQ(p->FN("BDVLRCOMPENSADO").AsCurrency(), c ? Currency() : M("500,00"));
    EXPECT_EQ(p->FN("BDSITUACAODCOMP").AsString(), c ? "Cancelada" : "Aceita pela RFB");
    EXPECT_EQ(p->FN("BDCODTPDEB").AsString(), "5 - Débito de IRPJ");
    EXPECT_EQ(p->FN("BDVLRPAGAR").AsCurrency(), M("1.542,50"));
    EXPECT_EQ(p->FN("BDVENCIMENTO").AsDateTime(), EncodeDate(2024, 3, 20));
  }
  // Deleting one compensation takes its links.
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {70, a, 1}));
  m->Delete();
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TMOVDCOMP"), 0);
  // The screen.
  std::vector<std::string> wTelas;
  TPackagesUtil::RegistraTela("TfrLancamentoDCOMP", [&](const TPedidoTela& t) { wTelas.push_back(t.FNomeClasse); });
  m->Show(FDono.get());
  TPackagesUtil::RemoveTela("TfrLancamentoDCOMP");
  EXPECT_EQ(wTelas, std::vector<std::string>{"TfrLancamentoDCOMP"});
  ASSERT_NE(m->GetOKA_BASE_TDCOMPTPDEB(), nullptr);
  EXPECT_EQ(m->GetOKA_BASE_TDCOMPTPDEB()->RecordCount(), 1);
  Confere();
}

// ---- the PER/DCOMP report ---------------------------------------------------------------------

class RelatorioPerDcomp : public PerDcomp {
protected:
  // Rows "company reference MM/YYYY before requested compensated after".
  std::vector<std::string> Relatorio(const std::vector<int>& prEmpresas, TDateTime prIni, TDateTime prFim) {
    TComponent wTela(nullptr);
    auto* e = new TEdit_Codigo_Search_KVT(&wTela);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(prEmpresas);
    auto* i = new TEdit_Date_Padrao_KVT(&wTela);
    i->SetData(prIni);
    auto* f = new TEdit_Date_Padrao_KVT(&wTela);
    f->SetData(prFim);
    TSQLRelPERDComp r(&wTela);
    r.SetCodEmp(e);
    r.SetDataIni(i);
    r.SetDataFim(f);
    std::vector<std::string> w;
    for (int wVez = 0; wVez < 2; ++wVez) {
      r.Execute();
      std::vector<std::string> l;
      TClientDataSet* d = r.GetDadosProcesso();
      for (d->First(); !d->Eof(); d->Next())
        l.push_back(d->AsString("bdCODEMP") + " " + d->AsString("bdREFLAN") + " " + d->AsString("BDREFIMP") + " " +
                    d->AsCurrency("bdSALDOANT").ToFixed(2) + " " + d->AsCurrency("bdVLRPER").ToFixed(2) + " " +
                    d->AsCurrency("bdVLRDCOMP").ToFixed(2) + " " + d->AsCurrency("bdSALDO").ToFixed(2));
      if (wVez == 1) EXPECT_EQ(l, w) << "a second run gives the same rows";
      w = l;
    }
    return w;
  }
};

TEST_F(RelatorioPerDcomp, SaldoCorrentePorEmpresaEMes) {
  // 70: before the period, 1.000,00 less a live 300,00 (a cancelled 200,00 counts nothing) = 700,00.
  const int a = Pedido(70, {"1.000,00", 202312, EncodeDate(2023, 12, 15)});
  Compensacao(70, a, "300,00", false);
  Compensacao(70, a, "200,00", true);
  // In the period: February 2.000,00 with 500,00 compensated; March one received through the bank
  // (1.500,00, with 100,00 compensated: the balance falls by the compensation, the value received
  // leaves it); a refused, a cancelled and a rectified request add nothing.
  const int b = Pedido(70, {"2.000,00", 202402, EncodeDate(2024, 2, 5)});
  Compensacao(70, b, "500,00", false);
  const int c = Pedido(70, {"1.500,00", 202403, EncodeDate(2024, 3, 5), false, false, true});
  Compensacao(70, c, "100,00", false);
  Pedido(70, {"7.000,00", 202402, EncodeDate(2024, 2, 6), false, true});
  Pedido(70, {"7.000,00", 202402, EncodeDate(2024, 2, 6), true});
  const int v = Pedido(70, {"3.000,00", 202403, EncodeDate(2024, 3, 7)});
  Pedido(70, {"3.000,00", 202404, EncodeDate(2024, 5, 7), false, false, false, v});  // after the period
  // 80: only before the period, 400,00; 81 has nothing at all.
  Pedido(80, {"400,00", 202311, EncodeDate(2023, 11, 2)});
  EXPECT_EQ(Relatorio({70, 80, 81}, EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)),
            (std::vector<std::string>{"70 202402 02/2024 700,00 2000,00 500,00 2200,00",
                                      "70 202403 03/2024 2200,00 1500,00 100,00 2100,00",
                                      "80 202403 03/2024 400,00 0,00 0,00 400,00",
                                      "81 202403 03/2024 0,00 0,00 0,00 0,00"}));
  // Without dates every transmission counts and nothing comes before (the rectified request is out).
  EXPECT_EQ(Relatorio({70}, TDateTime(), TDateTime()),
            (std::vector<std::string>{"70 202312 12/2023 0,00 1000,00 300,00 700,00",
                                      "70 202402 02/2024 700,00 2000,00 500,00 2200,00",
                                      "70 202403 03/2024 2200,00 1500,00 100,00 2100,00",
                                      "70 202404 04/2024 2100,00 3000,00 0,00 5100,00"}));
  Confere();
}

}  // namespace PerDcompTest_
}  // namespace escrita

// The registries of the Reinf entry data kept through their managers: the processes of a company
// with their process number and suspension description, the sports events with their ticket and
// revenue lines (the condition of a consultation qualified outside quoted literals, the revenue
// screen only under an editing parent, the lines deleted with their event), the IRRF not withheld
// on a withholding row, the CPRB plans with their adjustment rows and the code tables of income paid
// abroad; the keys and orders the server issues come as the first of each block.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/federal/uDadosComplementaresRetIRRFDBMgr.h"
#include "export/federal/uOKA_BASE_TPLANOCPRBREINFDBMGR.h"
#include "export/federal/uOKA_EMP_TESPETACULODESPORTIVODBMGR.h"
#include "export/federal/uOKA_EMP_TPROCESSODBMGR.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace DadosReinfCadastrosTest_ {

Currency M(const char* prTexto) { return Currency::Parse(prTexto); }

class DadosReinfCadastros : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::vector<std::string> FTelas;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Conta(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  void SetUp() override {
    for (int c : {70, 80})
      Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (" + std::to_string(c) + ", 'Clube Atlético " +
           std::to_string(c) + "', 24)");
    for (const char* t : {"TfrLancamentoEspetaculoDesportivoReceitas", "TfrRetencaoNaoefetuadaIRRF", "TfrOutra"})
      TPackagesUtil::RegistraTela(t, [this](const TPedidoTela& p) { FTelas.push_back(p.FNomeClasse); });
  }
  void TearDown() override {
    for (const char* t : {"TfrLancamentoEspetaculoDesportivoReceitas", "TfrRetencaoNaoefetuadaIRRF", "TfrOutra"})
      TPackagesUtil::RemoveTela(t);
  }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(DadosReinfCadastros, ProcessosComNumeroESuspensao) {
  Exec("insert into TPROCESSO_JUDADM_INDSUSP (BDCODINDPROCESSO, BDDESCINDPROCESSO) values (92, 'Sentença favorável')");
  Exec("insert into OKA_BASE_TTABTIPOPRODRURAL (BDCODTIPOPRODRURAL, BDDESCRICAOTPRURAL) values (1, 'Pessoa física')");
  Exec("insert into OKA_BASE_TTABINDCOMPJ (BDORDEMINDCOM, BDCODINDCOM) values (3, '8')");
  for (int e : {70, 80}) {
    Exec("insert into TPROCESSO_JUDADM (BDCODEMP, BDCODPROCESSO, BDTIPOPROCESSO, BDNROPROCESSO) values (" +
         std::to_string(e) + ", 1, 1, '5001234-56.2024.4.04')");
    Exec("insert into TPROCESSO_JUDADM_ITEM (BDCODEMP, BDCODPROCESSO, BDCODITEMPROC, BDCODINDPROCESSO) values (" +
         std::to_string(e) + ", 1, 1, 92)");
  }
  auto Grava = [&](int e, int prItem) {
    auto* m = TOKA_EMP_TPROCESSOMGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from OKA_EMP_TPROCESSO where 1 = 0");
    const int o = TOKA_EMP_TPROCESSOMGR::GetChaveServidor(e, 0, 1);
    m->Append();
    m->SetCODEMP(e);
    m->SetORDEM(o);
    m->SetORDEMINDCOM(3);
    m->SetREFINI(202401);
    m->SetREFFIM(202412);
    m->SetVLRNAOEFET(M("1.250,75"));
    m->SetCODPROCESSO(1);
    m->SetCODTIPOPRODRURAL(1);
    m->SetCODITEMPROC(prItem);
    m->Post();
    return o;
  };
  // The import session table of the processes exists beside the table.
  EXPECT_TRUE(FBanco.Conexao().ExisteTabela("TMP_OKA_EMP_TPROCESSO_TEMP"));
  const int k = TOKA_EMP_TPROCESSOMGR::GetChaveServidor(70, 0, 4);
  EXPECT_EQ(TOKA_EMP_TPROCESSOMGR::GetChaveServidor(70, 0, 1), k + 4);
  for (int wVez = 0; wVez < 2; ++wVez) {
    const int a = Grava(70, 1), b = Grava(70, 7), c = Grava(80, 1);
    auto* q = TOKA_EMP_TPROCESSOMGR::CreateMgr(FDono.get(), false);
    q->GetConsulta(70);
    ASSERT_EQ(q->RecordCount(), 2);
    for (q->First(); !q->Eof(); q->Next()) {
      EXPECT_EQ(q->GetCODEMP(), 70);
      EXPECT_EQ(q->FN("BDNROPROCESSO").AsString(), "5001234-56.2024.4.04");
      // The item 7 does not exist: no description, the number kept.
      EXPECT_EQ(q->FN("BDDESCINDPROCESSO").AsString(), q->GetORDEM() == a ? "Sentença favorável" : "");
      EXPECT_EQ(q->FN("BDCODINDCOM").AsString(), "8");
      EXPECT_EQ(q->FN("BDDESCRICAOTPRURAL").AsString(), "Pessoa física");
      EXPECT_EQ(q->GetVLRNAOEFET(), M("1.250,75"));
    }
    q->GetConsulta(0);
    EXPECT_EQ(q->RecordCount(), 3 + wVez);  // 80's row of the first round stays
    // Deleted through the manager: 80's row stays.
    auto* d = TOKA_EMP_TPROCESSOMGR::CreateMgr(FDono.get(), true);
    d->CommandText("select * from OKA_EMP_TPROCESSO where BDCODEMP = 70");
    while (!d->IsEmpty()) d->Delete();
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TPROCESSO where BDCODEMP = 70"), 0);
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TPROCESSO where BDCODEMP = 80 and BDORDEM = " + std::to_string(c)), 1);
    (void)b;
    Confere();
  }
}

TEST_F(DadosReinfCadastros, EspetaculoComIngressosEReceitas) {
  Exec("insert into OKA_BASE_TTIPOCOMPETICAO (BDCODCOMP, BDDESCRICAO) values (1, 'Campeonato Estadual')");
  Exec("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4205407, 'Florianópolis', 24) matching "
       "(BDCODCID)");
  Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (90, 'Figueirense Futebol Clube', "
       "'83.932.335/0001-84')");
  Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (91, 'Avaí Futebol Clube', '83.932.343/0001-20')");
  auto Evento = [&](int e) {
    auto* m = TOKA_EMP_TESPETACULODESPORTIVOMGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from OKA_EMP_TESPETACULODESPORTIVO where 1 = 0");
    const int k = TOKA_EMP_TESPETACULODESPORTIVOMGR::GetChaveServidor(e, 0, 1);
    m->Append();
    m->SetCODEMP(e);
    m->SetCHAVE(k);
    m->SetREFLAN(202403);
    m->SetDATAEVENTO(EncodeDate(2024, 3, 10));
    m->SetBOLETIM("BOL-2024-017");
    m->SetCODCOMP(1);
    m->SetMANDANTE(90);
    m->SetVISITANTE(91);
    m->SetCODCID(4205407);
    m->SetPRACA("Estádio Orlando Scarpelli");
    m->SetPUBPAGANTE(12000);
    m->SetPUBNAOPAGANTE(850);
    m->SetVLRRECTOTAL(M("361.500,00"));
    m->SetVLRCONTRIB(M("18.075,00"));
    m->Post();
    auto* t = TOKA_EMP_TESPETACULODESPINGRESSOMGR::CreateMgr(FDono.get(), true);
    t->CommandText("select * from OKA_EMP_TESPETACULODESPINGRESSO where 1 = 0");
    for (auto [d, q, v] : {std::tuple<const char*, int, const char*>{"Arquibancada", 10000, "30,00"},
                           {"Cadeira coberta", 2000, "30,75"}}) {
      t->Append();
      t->SetCODEMP(e);
      t->SetCHAVE(k);
      t->SetORDEM(TOKA_EMP_TESPETACULODESPINGRESSOMGR::GetOrdemServidor(e, k, 0));
      t->SetTPINGRESSO(1);
      t->SetDESCRICAO(d);
      t->SetQTDEVENDA(q + 500);
      t->SetQTDEVENDIDOS(q);
      t->SetQTDEDEVOLVIDOS(0);
      t->SetVALOR(M(v));
      t->SetVALORTOTAL(M(v) * q);
      t->Post();
    }
    auto* r = TOKA_EMP_TESPETACULODESPRECEITASMGR::CreateMgr(FDono.get(), true, false);
    r->CommandText("select * from OKA_EMP_TESPETACULODESPRECEITAS where 1 = 0");
    r->Append();
    r->SetCODEMP(e);
    r->SetCHAVE(k);
    r->SetORDEM(TOKA_EMP_TESPETACULODESPRECEITASMGR::GetOrdemServidor(e, k, 0));
    r->SetTPRECEITA(2);
    r->SetDESCRICAO("Transmissão pela televisão");
    r->SetVALOR(M("1.500,00"));
    r->Post();
    return k;
  };
  for (int wVez = 0; wVez < 2; ++wVez) {
    const int a = Evento(70), b = Evento(80);
    auto* m = TOKA_EMP_TESPETACULODESPORTIVOMGR::CreateMgr(FDono.get(), false);
    EXPECT_EQ(m->GetReceitas(), nullptr);
    m->GetConsulta(TTextoSQL("where E.BDCODEMP = 70"));
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->FN("bdCODCOMPDesc").AsString(), "Campeonato Estadual");
    EXPECT_EQ(m->FN("bdMANDANTEDESC").AsString(), "Figueirense Futebol Clube");
    EXPECT_EQ(m->FN("bdVISITANTEDesc").AsString(), "Avaí Futebol Clube");
    EXPECT_EQ(m->FN("bdCODCIDDesc").AsString(), "Florianópolis");
    EXPECT_EQ(m->GetPRACA(), "Estádio Orlando Scarpelli");
    auto* t = TOKA_EMP_TESPETACULODESPINGRESSOMGR::CreateMgr(FDono.get(), false);
    t->GetConsultaIngresso(70, a);
    ASSERT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(t->GetVALORTOTAL(), M("300.000,00"));
    t->GetConsultaIngresso(70, a + 1000);
    EXPECT_EQ(t->RecordCount(), 0);
    // Only the columns after a blank and outside the literal are qualified.
    TTextoSQL c(" where BDCODEMP = 70 and BDDESCRICAO <> ");
    c.Literal(" BDX") << " and BDVALOR > 0";
    EXPECT_EQ(QualificaColunasCondicao(c).Texto(),
              " where i.bdCODEMP = 70 and i.bdDESCRICAO <> ' BDX' and i.bdVALOR > 0");
    EXPECT_EQ(QualificaColunasCondicao(TTextoSQL(" BDORDEM = 1 AND BDVALOR > 0")).Texto(),
              " i.bdORDEM = 1 AND i.bdVALOR > 0");
    t->GetConsulta(c);
    EXPECT_EQ(t->RecordCount(), 2);
    auto* r = TOKA_EMP_TESPETACULODESPRECEITASMGR::CreateMgr(FDono.get(), false, false);
    TTextoSQL rc(" where BDCODEMP = 80 and BDCHAVE = ");
    rc << b;
    r->GetConsulta(rc);
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_EQ(r->GetVALOR(), M("1.500,00"));
    // Deleting 70's event takes its lines; 80's stay.
    auto* d = TOKA_EMP_TESPETACULODESPORTIVOMGR::CreateMgr(FDono.get(), true);
    d->CommandText("select * from OKA_EMP_TESPETACULODESPORTIVO where BDCODEMP = 70 and BDCHAVE = " + std::to_string(a));
    ASSERT_EQ(d->RecordCount(), 1);
    d->Delete();
    for (const char* l : {"OKA_EMP_TESPETACULODESPINGRESSO", "OKA_EMP_TESPETACULODESPRECEITAS"}) {
      EXPECT_EQ(Conta(std::string("select count(*) from ") + l + " where BDCODEMP = 70"), 0) << l;
      EXPECT_GT(Conta(std::string("select count(*) from ") + l + " where BDCODEMP = 80 and BDCHAVE = " +
                      std::to_string(b)),
                0)
          << l;
    }
    Confere();
  }
}

TEST_F(DadosReinfCadastros, TelaDasReceitasSoSobUmEventoEmEdicao) {
  auto* s = TOKA_EMP_TESPETACULODESPRECEITASMGR::CreateMgr(FDono.get(), true, true);
  s->Show(FDono.get());
  EXPECT_TRUE(FTelas.empty());
  auto* m = TOKA_EMP_TESPETACULODESPORTIVOMGR::CreateMgr(FDono.get(), true);
  ASSERT_NE(m->GetReceitas(), nullptr);
  EXPECT_EQ(m->GetReceitas()->GetOrderField(), "bdORDEM");
  EXPECT_TRUE(m->GetReceitas()->GetCarregaTodosRegistrosCadastro());
  m->CommandText("select * from OKA_EMP_TESPETACULODESPORTIVO where 1 = 0");
  ASSERT_EQ(m->GetState(), sdBrowserDAO);
  m->GetReceitas()->Show(FDono.get());
  EXPECT_TRUE(FTelas.empty());
  m->Append();
  m->GetReceitas()->Show(FDono.get());
  EXPECT_EQ(FTelas, std::vector<std::string>{"TfrLancamentoEspetaculoDesportivoReceitas"});
  m->Cancel();
}

TEST_F(DadosReinfCadastros, IRRFNaoRetidoNaLinhaDeRetencao) {
  auto* r = CriaMgrTabela<TDadosComplementaresRetIRRFMGR>(FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTRET", true));
  r->CommandText("select * from OKA_EMP_TMOVENTRET where 1 = 0");
  r->Append();
  r->SetVlrIRRFRet(Currency(12.3456));
  r->SetVlrBaseIRRF(M("1.000,00"));
  r->SetVlrDepoJudIRRF(M("15,00"));
  r->SetSUSPIRRF(92);
  r->SetProcIRRF(4);
  EXPECT_EQ(r->GetVlrIRRFRet(), Currency(12.3456));
  EXPECT_DOUBLE_EQ(r->FN("BDVLRIRRFRET").AsFloat(), 12.3456);
  EXPECT_EQ(r->GetVlrBaseIRRF(), M("1.000,00"));
  EXPECT_EQ(r->GetVlrDepoJudIRRF(), M("15,00"));
  EXPECT_EQ(r->GetSUSPIRRF(), 92);
  EXPECT_EQ(r->GetProcIRRF(), 4);
  r->SetNomeForm("TfrOutra");
  r->Show(FDono.get());
  r->Show(FDono.get());
  EXPECT_EQ(FTelas, (std::vector<std::string>{"TfrRetencaoNaoefetuadaIRRF", "TfrRetencaoNaoefetuadaIRRF"}));
  r->Cancel();
}

TEST_F(DadosReinfCadastros, PlanosCprbEAjustes) {
  Exec("insert into OKA_BASE_TTABCODAJU_R2060 (BDCODAJUR2060, BDDESCAJUR2060) values (1, 'Ajuste da exportação')");
  Exec("update or insert into OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV) values (3001, '00000021') "
       "matching (BDORDENATVPREV)");
  const int p = TOKA_BASE_TPLANOCPRBREINFMGR::GetChaveServidor(0, 2);
  EXPECT_EQ(TOKA_BASE_TPLANOCPRBREINFMGR::GetChaveServidor(0, 1), p + 2);
  auto* m = TOKA_BASE_TPLANOCPRBREINFMGR::CreateMgr(FDono.get(), true);
  m->CommandText("select * from OKA_BASE_TPLANOCPRBREINF where 1 = 0");
  for (int k : {p, p + 1}) {
    m->Append();
    m->SetCODPLACPRB(k);
    m->SetDESCRICAO("Plano " + std::to_string(k));
    m->FN("BDPLANOPADRAO").SetAsBoolean(k == p);
    m->Post();
  }
  auto* a = TOKA_BASE_TCONFAJUCPRBREINFMGR::CreateMgr(FDono.get(), true);
  a->CommandText("select * from OKA_BASE_TCONFAJUCPRBREINF where 1 = 0");
  // Kinds 0, 1 and 2; the third row's adjustment code and activity are not registered.
  const int o = TOKA_BASE_TCONFAJUCPRBREINFMGR::GetChaveServidor(0, 3);
  for (int i = 0; i < 3; ++i) {
    a->Append();
    a->FN("BDCODPLACPRB").SetAsInteger(p);
    a->SetORDEM(o + i);
    a->SetTPAJUSTE(i);
    a->SetCODAJUSTE(i == 2 ? 99 : 1);
    a->SetATIVIDADE(i == 2 ? 9999 : 3001);
    a->SetFORMULA("[RECBRUTA] * 0,015");
    a->SetDESCRICAO("Ajuste " + std::to_string(i));
    a->Post();
  }
  m->Select_Consulta();
  EXPECT_EQ(m->RecordCount(), 2);
  EXPECT_EQ(m->FN("BDPLANOPADRAO").AsString(), "TRUE");
  a->Select_Consulta(p);
  ASSERT_EQ(a->RecordCount(), 3);
  const std::vector<std::vector<std::string>> cEsperado{{"Ajuste de redução", "Ajuste da exportação", "00000021"},
                                                        {"Ajuste de acréscimo", "Ajuste da exportação", "00000021"},
                                                        {"", "", ""}};
  int i = 0;
  for (a->First(); !a->Eof(); a->Next(), ++i) {
    EXPECT_EQ(a->FN("BDTPAJUSTE").AsString(), cEsperado[i][0]);
    EXPECT_EQ(a->FN("BDCODAJUSTE").AsString(), cEsperado[i][1]);
    EXPECT_EQ(a->FN("BDATIVIDADE").AsString(), cEsperado[i][2]);
    EXPECT_EQ(a->FN("BDCODPLACPRB").AsInteger(), p);
  }
  a->Select_Consulta(p + 1);
  EXPECT_EQ(a->RecordCount(), 0);
  auto* e = TOKA_BASE_TCONFAJUCPRBREINFMGR::CreateMgrFirst0(FDono.get(), false);
  EXPECT_EQ(e->GetTypePost(), tpFirst0);
  EXPECT_EQ(e->GetDataModuleName(), "dmYKConsulta");
}

TEST_F(DadosReinfCadastros, TabelasDeRendimentosNoExterior) {
  auto* b = TOKA_REINF_INFO_BENEFIC_REND_EXTMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(b->GetDataModuleName(), "dmKVT");
  b->CommandText("select * from OKA_REINF_INFO_BENEFIC_REND_EXT where 1 = 0");
  for (auto [k, d] : {std::pair<int, const char*>{1, "Beneficiário com NIF"}, {2, "Beneficiário dispensado do NIF"}}) {
    b->Append();
    b->SetCHAVE(k);
    b->SetDESC(d);
    b->Post();
  }
  auto* c = TOKA_REINF_INFO_BENEFIC_REND_EXTMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(c->GetDataModuleName(), "dmKVTConsulta");
  c->GetConsulta("BDCHAVE = 1");
  EXPECT_EQ(c->RecordCount(), 2);
  auto* t = TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR::CreateMgrFirst0(FDono.get(), true);
  EXPECT_EQ(t->GetDataModuleName(), "dmYKCadastro");
  EXPECT_EQ(t->GetTypePost(), tpFirst0);
  auto* u = TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR::CreateMgr(FDono.get(), false);
  u->GetConsulta();
  EXPECT_EQ(u->RecordCount(), 0);
}

}  // namespace DadosReinfCadastrosTest_
}  // namespace escrita

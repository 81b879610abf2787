// The import of CF-e SAT coupons as the scheduler and the host run it: coupon files as a SAT device
// writes them (several items, discounts, ICMS 00, 40 and 60, PIS/COFINS by rate and by quantity, a
// cancellation CFe with chCanc), read into the exits' session with their SAT devices and products,
// the cancellations applied, and confirmed by the review without a screen. Ledger and orphan checks
// after each run.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/CFeSatTeste.h"
#include "core/uClasses_YK.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/other/uImportacaoSATCFeMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "redz/uOKA_BASE_TEQUIPASATDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ChaveAcessoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoSATCFeTest_ {

using teste::cfe::Cupom;
using teste::cfe::TCupom;
using teste::cfe::XmlCancelamento;
using teste::cfe::XmlCupom;

class ImportacaoSATCFe : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::filesystem::path FPasta;
  std::vector<std::string> FMensagens, FRetidas;
  std::vector<TItemInconsistencia> FItens;
  bool FConfirma = true;
  int FRevisoes = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  long long Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  std::vector<std::string> Linhas(const std::string& s) { return teste::LinhasComoTexto(FBanco.Conexao(), s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(true);
    FPasta = std::filesystem::path(FBanco.Arquivo() + ".cfe");
    std::filesystem::create_directories(FPasta);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED) "
        "VALUES (1, 'Supermercado', 3550308, 26, '12.345.678/0001-95', 1)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED) "
        "VALUES (2, 'Outra', 3550308, 26, '11.222.333/0001-81', 1)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDCODUF) VALUES (70, 'CONSUMIDOR', "
        "'000.000.000-00', 3550308, 26)");
    for (int n : {5102000, 5405000, 5929000})
      SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
          std::to_string(n / 1000) + "') MATCHING (BDCODNAT)");
    TPackagesUtil::RegistraTela("TfrImportacaoSpedTreeView", [this](const TPedidoTela& prPedido) {
      ++FRevisoes;
      if (FConfirma) ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas)(prPedido);
    });
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela("TfrImportacaoSpedTreeView");
    std::error_code e;
    std::filesystem::remove_all(FPasta, e);
  }

  std::string Grava(const std::string& prNome, const std::string& prTexto) {
    const auto p = FPasta / prNome;
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  TImportacaoSATCFeMGR* Executa(int prEmp, const std::vector<std::string>& prArquivos,
                                TTipoImportacaoAutomatica prTipo = tiaTrovo) {
    auto* m = TImportacaoSATCFeMGR::CreateMgr(FDono.get());
    m->setTipoImportacaoAutomatica(prTipo);
    m->SetChamarThreeview(true);
    m->SetCodEmp(prEmp);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetTer(70);
    m->SetCodNat(5929000);
    std::vector<TImportacaoSATCFeMGR::TArquivoCFe> l;
    for (const auto& a : prArquivos) l.push_back({a, 0, {}});
    m->SetListaArquivos(l);
    m->Execute();
    FMensagens.clear();
    FItens = m->GetInconsistenciasKVT()->Itens();
    for (const auto& i : FItens) FMensagens.push_back(i.FMensagem);
    return m;
  }

  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  static std::string Junta(const std::vector<std::string>& l) {
    std::string w;
    for (const auto& x : l) w += x + "\n";
    return w;
  }
  std::string Todas() const {
    std::string w;
    for (const auto& m : FMensagens) w += m + "\n";
    return w;
  }
};

// Coupons of the first and of the last day of the period are stored, one of the day after is told
// and left out; natures of seven digits; the default participant for a coupon without recipient,
// the recipient's CPF kept as participant document and CF-e recipient; the device and the products.
TEST_F(ImportacaoSATCFe, CouponsOfThePeriodAreStoredWithTheirItemsAndDevice) {
  TCupom a = Cupom(101, "20240301");
  TCupom b = Cupom(102, "20240331", "52998224725");
  TCupom c = Cupom(103, "20240401");
  const std::string wFora = Grava("fora.xml", XmlCupom(c));
  Executa(1, {Grava("a.xml", XmlCupom(a)), Grava("b.xml", XmlCupom(b)), wFora});
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDMODELO, BDESPECIE, BDCODSITNF, BDDATAEMISSAO, BDVALORNOTA, BDDESCONTONOTA, "
                   "BDCODTER, coalesce(BDCNPJDESTCFE, '-') from OKA_EMP_TMOVSAI where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"101|59|CFe|0|01/03/2024|2249,00|12,50|70|-",
                                      "102|59|CFe|0|31/03/2024|2249,00|12,50|70|529.982.247-25"}))
      << Todas();
  // The out-of-period file is told (never shown), with its file in the data.
  ASSERT_EQ(FMensagens.size(), 1u) << Todas();
  EXPECT_EQ(FMensagens[0], "O arquivo \"fora.xml\" fora do período informado no filtro: Data de emissão 01/04/2024");
  EXPECT_EQ(FItens[0].FCategoria, ciNaoMostrar);
  EXPECT_EQ(FItens[0].JSON().value("Arquivo", ""), wFora);
  // Item lines by nature and CST: 5102 gives 5102000.
  EXPECT_EQ(Linhas("select i.BDCODNAT, sum(i.BDVLRCONTAB) from OKA_EMP_TMOVSAIITENS i join OKA_EMP_TMOVSAI s on "
                   "s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE where s.BDNUMDOCINI = 101 group by 1 order by 1"),
            (std::vector<std::string>{"5102000|2198,00", "5405000|51,00"}));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPROSAI p join OKA_EMP_TMOVSAI s on s.BDCODEMP = p.BDCODEMP and "
                  "s.BDCHAVE = p.BDCHAVE where s.BDNUMDOCINI = 101"),
            4);
  // Each product line keeps its merchandise, its other charges (the beans' vOutro of 3.00) and its
  // discount apart, as a note's line does; the item lines above total them less the discount.
  EXPECT_EQ(Linhas("select p.BDVLRITEM, p.BDVLRDESPACESSORIA, p.BDVLRDESC from OKA_EMP_TMOVPROSAI p join OKA_EMP_TMOVSAI s "
                   "on s.BDCODEMP = p.BDCODEMP and s.BDCHAVE = p.BDCHAVE where s.BDNUMDOCINI = 101 order by 1"),
            (std::vector<std::string>{"7,50|0,00|0,00", "51,00|0,00|0,00", "1000,00|3,00|0,00", "1200,00|0,00|12,50"}));
  EXPECT_EQ(Linhas("select BDVLRTOTOUT from OKA_EMP_TMOVSAI where BDCODEMP = 1 order by BDNUMDOCINI"),
            (std::vector<std::string>{"3,00", "3,00"}));
  EXPECT_EQ(Linhas("select BDNRSERIE, BDNRCAIXA, BDDATAINIOBRI from OKA_BASE_TEQUIPASAT where BDCODEMP = 1"),
            (std::vector<std::string>{"900004019|1|01/03/2024"}));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI s join OKA_BASE_TEQUIPASAT e on e.BDCODEMP = s.BDCODEMP and "
                  "e.BDCODEQUIPSAT = s.BDCODEQUIPSAT where s.BDCODEMP = 1"),
            2);
  EXPECT_EQ(Valor("select count(*) from TCADPRO_VINC where BDCODEMP = 1 and BDCODSAIDA in ('ARR5', 'FEI1', 'REF2', 'HORT')"),
            4);
  Confere();
}

// The client-file integration's run gives every coupon the default participant, whether the coupon
// names a recipient or not (the CF-e recipient stays the coupon's); the scheduler's run gives the
// coupon to the CPF the registry holds.
TEST_F(ImportacaoSATCFe, TheClientFileIntegrationGivesEveryCouponTheDefaultParticipant) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (80, 'Maria', '529.982.247-25')");
  const struct {
    TTipoImportacaoAutomatica Tipo;
    int Empresa;
    std::vector<std::string> Esperado;
  } cCasos[] = {
      {tiaIntegracaoArquivosCliente, 1, {"121|70|000.000.000-00|-", "122|70|000.000.000-00|529.982.247-25"}},
      {tiaTrovo, 2, {"121|70|000.000.000-00|-", "122|80|529.982.247-25|529.982.247-25"}},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE("empresa " + std::to_string(c.Empresa));
    TCupom a = Cupom(121), b = Cupom(122, "20240315", "52998224725");
    if (c.Empresa == 2) a.Emitente = b.Emitente = "11222333000181";
    const std::string e = std::to_string(c.Empresa);
    Executa(c.Empresa, {Grava("a" + e + ".xml", XmlCupom(a)), Grava("b" + e + ".xml", XmlCupom(b))}, c.Tipo);
    EXPECT_EQ(Linhas("select s.BDNUMDOCINI, s.BDCODTER, t.BDCGCTER, coalesce(s.BDCNPJDESTCFE, '-') from OKA_EMP_TMOVSAI s "
                     "left join TTERCEIRO t on t.BDCODTER = s.BDCODTER where s.BDCODEMP = " + e + " order by 1"),
              c.Esperado)
        << Todas();
    Confere();
  }
}

// The capture service's run hands the coupons it captured, whatever their day: no out-of-period
// message is given.
TEST_F(ImportacaoSATCFe, TheCaptureServicesRunTellsNoCouponOutOfThePeriod) {
  Executa(1, {Grava("fora.xml", XmlCupom(Cupom(104, "20240401")))}, tiaPulvo);
  for (const auto& m : FMensagens) EXPECT_EQ(m.find("fora do período"), std::string::npos) << m;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 104"), 1) << Todas();
  Confere();
}

// A sale and its cancellation in one run: one item line of the typed nature with the coupon's value,
// or 0 with the general parameter that zeroes cancelled notes; no product line.
TEST_F(ImportacaoSATCFe, ACancelledCouponHasOneLineOfTheTypedNature) {
  for (const bool wZera : {false, true}) {
    SCOPED_TRACE(wZera ? "zeroed" : "kept");
    SQL(std::string("update or insert into TPARGER (BDCODIGO, BDZERANFCANCELADA) values (1, '") +
        (wZera ? "TRUE" : "FALSE") + "') matching (BDCODIGO)");
    TCupom v = Cupom(wZera ? 211 : 201);
    Executa(1, {Grava("v.xml", XmlCupom(v)), Grava("c.xml", XmlCancelamento(v, v.Numero + 1, "20240315"))});
    const std::string wChave = "(select BDCHAVE from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = " +
                               std::to_string(v.Numero) + ")";
    EXPECT_EQ(Linhas("select BDCODSITNF, BDDATACANC from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = " +
                     std::to_string(v.Numero)),
              std::vector<std::string>{"2|15/03/2024"})
        << Todas();
    EXPECT_EQ(Linhas("select BDCODNAT, BDVLRCONTAB from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1 and BDCHAVE = " + wChave),
              std::vector<std::string>{wZera ? "5929000|0,00" : "5929000|2249,00"});
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPROSAI where BDCODEMP = 1 and BDCHAVE = " + wChave), 0);
    Confere();
  }
}

// An item of quantity 0 makes a complementary coupon: situation 6, zero values, one message.
TEST_F(ImportacaoSATCFe, AnItemOfQuantityZeroMakesAComplementaryCoupon) {
  TCupom v = Cupom(301, "20240315", "", "900004019", "0.0000");
  Executa(1, {Grava("v.xml", XmlCupom(v))});
  EXPECT_EQ(Linhas("select BDCODSITNF, BDVALORNOTA, BDVLRTOTPIS, BDVLRTOTCOFINS from OKA_EMP_TMOVSAI where BDCODEMP = 1"),
            std::vector<std::string>{"6|0,00|0,00|0,00"})
      << Todas();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1 and BDVLRCONTAB <> 0"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPROSAI where BDCODEMP = 1 and (BDVLRITEM <> 0 or "
                  "BDVLRDESPACESSORIA <> 0)"),
            0);
  ASSERT_EQ(FMensagens.size(), 1u) << Todas();
  EXPECT_NE(FMensagens[0].find(", documento: 301 - Cupom fiscal eletrônico complementar."), std::string::npos);
  EXPECT_EQ(FItens[0].FCategoria, ciNaoMostrar);
  Confere();
}

// Two devices unknown to the company get the run's provisional codes 1 and 2 in the session; a
// registered device whose obligation starts after the coupon starts on the first day of its month.
TEST_F(ImportacaoSATCFe, DevicesOfTheRun) {
  FConfirma = false;
  auto* m = Executa(1, {Grava("a.xml", XmlCupom(Cupom(1, "20240315", "", "900000001"))),
                        Grava("b.xml", XmlCupom(Cupom(2, "20240315", "", "900000002"))),
                        Grava("c.xml", XmlCupom(Cupom(3, "20240315", "", "900000001")))});
  EXPECT_EQ(FRevisoes, 1);
  EXPECT_EQ(Linhas("select BDCODEQUIPSAT, BDNRSERIE from TMP_OKA_BASE_TEQUIPASAT_TEMP where BDSESSAO = " +
                   std::to_string(m->GetEquipSatCFeDAO()->GetSessaoImp()) + " order by 1"),
            (std::vector<std::string>{"1|900000001", "2|900000002"}));
  FConfirma = true;
  SQL("INSERT INTO OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE, BDNRCAIXA, BDDATAINIOBRI) "
      "VALUES (1, 40, '900000009', 1, '2024-03-20')");
  Executa(1, {Grava("d.xml", XmlCupom(Cupom(4, "20240310", "", "900000009")))});
  EXPECT_EQ(Linhas("select BDCODEQUIPSAT, BDDATAINIOBRI from OKA_BASE_TEQUIPASAT where BDCODEMP = 1 and "
                   "BDNRSERIE = '900000009'"),
            std::vector<std::string>{"40|01/03/2024"})
      << Todas();
  EXPECT_EQ(Valor("select BDCODEQUIPSAT from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 4"), 40);
  Confere();
}

// A cancellation whose coupon is staged in the run cancels it (situation 2, cancellation date = its
// issue date); one whose coupon was stored by an earlier run goes to the server's step with its own
// file and date, and the stored exit is cancelled with its postings gone.
TEST_F(ImportacaoSATCFe, CancellationsOfStagedAndOfStoredCoupons) {
  TCupom a = Cupom(401, "20240305"), b = Cupom(402, "20240306");
  // The cancellation read before its coupon, in one run.
  Executa(1, {Grava("1canc.xml", XmlCancelamento(a, 403, "20240307")), Grava("2venda.xml", XmlCupom(a))});
  EXPECT_EQ(Linhas("select BDCODSITNF, BDDATACANC from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 401"),
            std::vector<std::string>{"2|05/03/2024"})
      << Todas() << Junta(Linhas("select BDNUMDOCINI, BDCODSITNF, BDDATACANC, BDCHAVENFE from OKA_EMP_TMOVSAI"));
  Confere();
  // Coupon b stored; its cancellation comes in a later run, after another coupon's file.
  Executa(1, {Grava("b.xml", XmlCupom(b))});
  ASSERT_EQ(Valor("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 402"), 0);
  auto* m = Executa(1, {Grava("x-canc-b.xml", XmlCancelamento(b, 404, "20240320")),
                        Grava("y-outro.xml", XmlCupom(Cupom(405, "20240325")))});
  ASSERT_EQ(m->GetCancelamentosServidor().size(), 1u) << Todas();
  EXPECT_EQ(m->GetCancelamentosServidor()[0].FArquivo, "x-canc-b.xml");
  EXPECT_EQ(m->GetCancelamentosServidor()[0].FData, EncodeDate(2024, 3, 20));
  EXPECT_EQ(Linhas("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 402"),
            std::vector<std::string>{"2"})
      << Todas();
  Confere();
}

// A cancellation whose coupon neither the run nor the company holds goes to the server's step, and
// the step's line comes back as an attention item naming the cancellation's file; nothing is
// cancelled, and the run's other coupon is stored.
TEST_F(ImportacaoSATCFe, ACancellationOfNoKnownCouponIsToldByTheServersStep) {
  TCupom a = Cupom(411, "20240305");
  Executa(1, {Grava("zcanc.xml", XmlCancelamento(a, 412, "20240307")), Grava("outro.xml", XmlCupom(Cupom(413)))});
  bool wAchou = false;
  for (const auto& i : FItens)
    wAchou = wAchou || (i.FMensagem.find("zcanc.xml") != std::string::npos && i.FCategoria != ciNaoMostrar);
  EXPECT_TRUE(wAchou) << Todas();
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 order by 1"),
            std::vector<std::string>{"413|0"})
      << Todas();
  Confere();
}

// The coupons of a company that posts its sales: imported and confirmed, each exit with its postings;
// imported again with the cancellation of one of them and confirmed: that exit is cancelled and its
// postings and links are gone, the other keeps its own; a run of another company of the same CNPJ
// with the same coupon and its cancellation leaves them alone.
class ImportacaoSATCFeContabilizada : public ImportacaoSATCFe {
protected:
  std::unique_ptr<teste::TCenarioLivros> FCenario;
  void SetUp() override {
    FCenario = std::make_unique<teste::TCenarioLivros>(FBanco.Conexao());
    FCenario->RegistraCadastroFederal();
    SQL("UPDATE TEMPRESAS SET BDCODCID = 3550308, BDCODUF = 26, BDCODCONFICMSSPED = 1 WHERE BDCODEMP = 7");
    ImportacaoSATCFe::SetUp();
  }
  void TearDown() override {
    ImportacaoSATCFe::TearDown();
    FCenario.reset();
  }
  // Exit prNumero of company 7: situation, and the postings of its links as "debit credit value".
  std::string Saida(int prNumero) {
    const std::string wChave = std::to_string(
        Valor("select BDCHAVE from OKA_EMP_TMOVSAI where BDCODEMP = 7 and BDNUMDOCINI = " + std::to_string(prNumero)));
    std::string w = "sit " + std::to_string(Valor("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 7 and "
                                                  "BDCHAVE = " + wChave));
    for (const auto& l : Linhas("select coalesce(L.BDDEBITO, 0), coalesce(L.BDCREDITO, 0), L.BDVALOR from "
                                "TOL_OKA_EMP_TMOVSAI V join QNAB_EMPRESAS_TLAN L on L.BDCODEMP = coalesce(V.BDCODEMPNAB, "
                                "V.BDCODEMP) and L.BDCHAVE = V.BDCHAVE where V.BDCODEMP = 7 and V.BDCHAVESAI = " + wChave +
                                " order by 1, 2, 3"))
      w += " [" + l + "]";
    return w + " vínculos " +
           std::to_string(Valor("select count(*) from TOL_OKA_EMP_TMOVSAI where BDCODEMP = 7 and BDCHAVESAI = " + wChave));
  }
};

TEST_F(ImportacaoSATCFeContabilizada, ACouponCancelledByALaterRunLosesItsPostings) {
  TCupom a = Cupom(501, "20240305"), b = Cupom(502, "20240306");
  a.Emitente = b.Emitente = teste::TCenarioLivros::cCNPJ;
  Executa(7, {Grava("a.xml", XmlCupom(a)), Grava("b.xml", XmlCupom(b))});
  ASSERT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 7"), 2) << Todas();
  const std::string wA = Saida(501), wB = Saida(502);
  EXPECT_EQ(wA.rfind("sit 0 [", 0), 0u) << wA << "\n" << Todas();
  EXPECT_EQ(wB.rfind("sit 0 [", 0), 0u) << wB;
  const auto wTodos = FCenario->Lancamentos();
  Confere();
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  // Again, with b's cancellation: b cancelled with nothing posted, a as it was.
  Executa(7, {Grava("a.xml", XmlCupom(a)), Grava("canc-b.xml", XmlCancelamento(b, 503, "20240320"))});
  EXPECT_EQ(Saida(502), "sit 2 vínculos 0") << Todas();
  EXPECT_EQ(Saida(501), wA);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 7"), 2);
  EXPECT_LT(FCenario->Lancamentos().size(), wTodos.size());
  Confere();
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  // Company 2 (the same CNPJ) imports a and its cancellation: company 7's a stays regular and posted.
  SQL("UPDATE TEMPRESAS SET BDCNPJEMP = '11.222.333/0001-81' WHERE BDCODEMP = 2");
  Executa(2, {Grava("a.xml", XmlCupom(a)), Grava("canc-a.xml", XmlCancelamento(a, 504, "20240321"))});
  EXPECT_EQ(Saida(501), wA) << Todas();
  EXPECT_EQ(Saida(502), "sit 2 vínculos 0");
  Confere();
}

// The Simples Nacional bases of the run's exits are made for an optant (framing 1) only.
TEST_F(ImportacaoSATCFe, SimplesNacionalBasesOnlyForAnOptant) {
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE' WHERE BDCODEMP = 1");
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 4, BDCOMERCIO = 'TRUE' WHERE BDCODEMP = 2");
  for (int n : {5102000, 5405000})
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (1, " + std::to_string(n) + ", 1, 5, 1, 'TRUE')");
  Executa(1, {Grava("a.xml", XmlCupom(Cupom(601)))});
  TCupom b = Cupom(602);
  b.Emitente = "11222333000181";
  Executa(2, {Grava("b.xml", XmlCupom(b))});
  auto wBases = [&](int prEmp) {
    return Valor("select count(*) from OKA_EMP_TMOVSAISN where BDCODEMP = " + std::to_string(prEmp));
  };
  EXPECT_GT(wBases(1), 0) << Todas();
  EXPECT_EQ(wBases(2), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 2"), 1) << Todas();
  Confere();
}

// The scheduler's run through the import facade, without a screen: the facade hands the files, the
// company, the participant and the nature; its review utility confirms.
TEST_F(ImportacaoSATCFe, TheFacadesUnattendedRunIsConfirmedByItsUtility) {
  TPackagesUtil::RemoveTela("TfrImportacaoSpedTreeView");
  auto* f = new TImportacaoPadraoYK(FDono.get(), tdCFe, false, true, false);
  f->FCodEmp = 1;
  f->FTipoImportacaoAutomatica = tiaTrovo;
  auto* wNat = new TMaskEdit_Search(f);
  wNat->SetText("5929000");
  f->SetEditCodNat(wNat);
  auto* wTer = new TEdit_Codigo_Search_KVT(f);
  wTer->SetValor(70);
  f->SetEditParticipante(wTer);
  TCupom v = Cupom(701);
  for (const auto& a : {Grava("v.xml", XmlCupom(v)), Grava("w.xml", XmlCupom(Cupom(702)))})
    f->FDiretorioArquivos.push_back({a, nullptr});
  EXPECT_TRUE(f->IniciaProcesso());
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODTER from OKA_EMP_TMOVSAI where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"701|70", "702|70"}));
  EXPECT_NE(f->GetDicionarioChaves().find(TChaveNFE::GetMask(teste::cfe::ChaveCFe(v))), std::string::npos) << f->GetDicionarioChaves();
  Confere();
}

// A run with nothing to import tells so (interactive run).
TEST_F(ImportacaoSATCFe, NothingToImportIsTold) {
  Executa(1, {}, tiaNenhum);
  bool wDito = false;
  for (const auto& d : FRoteiro.Dialogos()) wDito = wDito || d.FMensagem == "Não há dados a serem importados!";
  EXPECT_TRUE(wDito);
  EXPECT_EQ(FRevisoes, 0);
}

// The session's exits without participant take the given one, the registered one of their document
// first; another session is left alone; with 0 only the registered one.
TEST_F(ImportacaoSATCFe, ExitsWithoutParticipantOfOneSession) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (80, 'Maria', '529.982.247-25')");
  auto wInsere = [&](int prSessao, int prChave, const char* prDocumento) {
    SQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCNPJ) VALUES (" + std::to_string(prSessao) +
        ", 1, " + std::to_string(prChave) + ", " + (prDocumento ? "'" + std::string(prDocumento) + "'" : "null") + ")");
  };
  wInsere(9001, 1, "529.982.247-25");
  wInsere(9001, 2, nullptr);
  wInsere(9001, 3, "111.444.777-35");
  wInsere(9002, 4, nullptr);
  SQL("EXECUTE PROCEDURE SP_IMPORTACAO_SEM_PART(9001, 0)");
  EXPECT_EQ(Linhas("select BDCHAVE, coalesce(BDCODTER, 0) from TMP_OKA_EMP_TMOVSAI_TEMP order by 1"),
            (std::vector<std::string>{"1|80", "2|0", "3|0", "4|0"}));
  SQL("EXECUTE PROCEDURE SP_IMPORTACAO_SEM_PART(9001, 70)");
  EXPECT_EQ(Linhas("select BDCHAVE, coalesce(BDCODTER, 0), coalesce(BDCNPJ, '-') from TMP_OKA_EMP_TMOVSAI_TEMP order by 1"),
            (std::vector<std::string>{"1|80|529.982.247-25", "2|70|-", "3|70|111.444.777-35", "4|0|-"}));
  SQL("DELETE FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO IN (9001, 9002)");
}

// The capture-service log and its marker live under the data folder.
TEST_F(ImportacaoSATCFe, TheCaptureLogIsUnderTheDataFolder) {
  const std::string wAntes = TAmbiente::GetPastaDados();
  TAmbiente::SetPastaDados((FPasta / "dados").string());
  std::filesystem::create_directories(FPasta / "dados" / "PulvoKVT");
  std::ofstream(FPasta / "dados" / "PulvoKVT" / "AtivaLog.kvt") << "";
  Executa(1, {Grava("a.xml", XmlCupom(Cupom(501)))}, tiaIntegracaoArquivosCliente);
  TAmbiente::SetPastaDados(wAntes);
  std::ifstream f(FPasta / "dados" / "PulvoKVT" / "LogImportacaoDoc.txt");
  std::string wTexto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(wTexto.find(": Iniciou importação do XML (CF-e) na empresa 1"), std::string::npos) << wTexto;
  EXPECT_NE(wTexto.find(": Finalizou importação"), std::string::npos) << wTexto;
}

}  // namespace ImportacaoSATCFeTest_

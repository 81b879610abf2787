// The NFS-e entry writing of the base manager: the rules of natures, documents, activity codes and
// values, then, on copies of the template database with the fake parser, the shared road (which
// side the company is, period filter, payment, withholdings, participant, item values), the layout
// road over a filled import record row, cancellations by key and by event, and the installments a
// layout calls back.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacao_Empresa_NFSe_MGR.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/PackagesUtil.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ConsultaTeste.h"

using namespace escrita;
using namespace escrita::teste;

namespace ImportacaoNFSeLancamentoTest_ {

using M = TImportacaoNFSeMGR;

TEST(NFSeRegras, NatureByStatesAndKind) {
  struct TCaso {
    int Atual, Tipo;
    const char *UFEmp, *UFTer;
    int Esperado;
  };
  const TCaso cCasos[] = {
      {0, 1, "SC", "SC", 5933000}, {0, 1, "SC", "PR", 6933000}, {0, 1, "SC", "EX", 7949000},
      {0, 2, "SC", "sc", 1933000}, {0, 2, "SC", "PR", 2933000}, {0, 2, "SC", "ex", 3126000},
      {0, 2, "SC", "", 2933000},  // no state is another state
      {0, 0, "SC", "PR", 0},      {1933000, 2, "SC", "PR", 2933000}, {1933000, 2, "SC", "EX", 3933000},
      {5933001, 1, "SC", "PR", 6933001}};
  for (const TCaso& c : cCasos)
    EXPECT_EQ(M::RegraCFOP(c.Atual, c.Tipo, c.UFEmp, c.UFTer), c.Esperado) << c.Atual << " " << c.UFTer;
}

TEST(NFSeRegras, DocumentsOfTheOtherParty) {
  struct TCaso {
    const char* Documento;
    bool Valido;
    const char* Registrado;
  };
  const TCaso cCasos[] = {
      {"11.222.333/0001-81", true, "11222333000181"},
      {"000529.982.247-25", false, ""},  // 17 characters: neither a CNPJ nor three fillers
      {"00052998224725", true, "52998224725"},   // a CPF in a CNPJ field after three fillers
      {"11452998224725", false, ""},             // an invalid CNPJ is not the CPF of its last 11 digits
      {"123456797", true, "00123456797"},        // nine digits, a CPF once filled on the left
      {"1234567891", false, ""},
      {"", false, ""}};
  for (const TCaso& c : cCasos) {
    std::string d = c.Documento;
    EXPECT_EQ(M::ValidaDocumentoNFSe(d), c.Valido) << c.Documento;
    if (c.Valido) {
      EXPECT_EQ(d, c.Registrado) << c.Documento;
    }
  }
}

TEST(NFSeRegras, CityNamesActivityFormsAndValues) {
  EXPECT_EQ(M::GetNomeCidadeAbreviada("b. camboriu"), "Balneário Camboriú");
  EXPECT_EQ(M::GetNomeCidadeAbreviada("BALNEARIO CAMBORIÚ"), "Balneário Camboriú");
  EXPECT_EQ(M::GetNomeCidadeAbreviada("Santa/Maria_Sul"), "Santa Maria Sul");
  EXPECT_EQ(M::GetNomeCidadeAbreviada("Camboriu"), "Camboriu");

  EXPECT_EQ(M::GetAtividadeBH("1234567"), "0123-4/56-7");
  EXPECT_EQ(M::GetAtividadeBH("123456789"), "1234-5/67-89");
  EXPECT_EQ(M::GetAtividadeBH(""), "");
  EXPECT_EQ(M::GetAtividadeRJ("10203"), "1.02.03");
  EXPECT_EQ(M::GetAtividadeBHLeiaute("1234567"), "0012-3/45-67");

  EXPECT_EQ(M::GetCalculaBaseCalculo(Currency(15), Currency::Parse("1.5")), Currency(1000));
  EXPECT_EQ(M::GetCalculaBaseCalculo(Currency(), Currency(2)), Currency());
  EXPECT_EQ(M::GetCalculaBaseCalculo(Currency(10), Currency()), Currency());
  EXPECT_EQ(M::Arredonda2(Currency::Parse("0.125")), Currency::Parse("0.13"));
  EXPECT_EQ(M::Arredonda2(Currency::Parse("0.135")), Currency::Parse("0.14"));

  TComponent wDono(nullptr);
  TGerenteNFSeEstrada m(&wDono);
  m.SetSeparador(";");
  EXPECT_EQ(m.GetCampoTXT(" a ; b ;c", 2), "b");
  EXPECT_EQ(m.GetCampoTXT(" a ; b ;c", 5), "c");
  EXPECT_EQ(M::GetCampoTXT("abcdef", 2, 4), "bcd");
}

// ---- on the database

constexpr const char* cEmpresa = "11.222.333/0001-81";
constexpr const char* cPrestador = "12.345.678/0001-95";

TCLIENTES_FORNECEDORES Pessoa(const std::string& prDoc, const std::string& prNome, const std::string& prUF,
                              const std::string& prCidade = "") {
  TCLIENTES_FORNECEDORES p;
  p.bdCNPJCPF = prDoc;
  p.bdNOME = prNome;
  p.bdUF = prUF;
  p.bdNOMCID = prCidade;
  return p;
}

// The ledger, link and orphan checks of the database.
void Confere(TConexaoBanco& c);

// The rows of a query, one text per row, columns joined by "|" ("-" for null, money with two places).
std::vector<std::string> Linhas(TConexaoBanco& c, const std::string& prSQL) {
  return teste::LinhasComoTexto(c, prSQL);
}

class NFSeEstrada : public ::testing::Test {
protected:
  std::unique_ptr<TBancoTeste> FBanco = std::make_unique<TBancoTeste>();
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco->Conexao(); }
  void SetUp() override {
    LimpaRegistroNFSe();
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    PreparaBancoNFSe(Con(), 4106902, 10);
    Con().ExecSQL("UPDATE TEMPRESAS SET BDALIQIRRF = 1.5");
    Con().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Prestador', "
                  "'12.345.678/0001-95', 3550308)");
    Con().ExecSQL("INSERT INTO TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) VALUES (7, '1708', 2)");
    Con().ExecSQL("INSERT INTO TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) VALUES (8, '1708', 11)");
  }
  void TearDown() override { FDono.reset(); }

  // A run of the test's layout over March 2024 without review (the scheduler's kind of run).
  TGerenteNFSeEstrada* Executa(int prEmp = 1, TTipoImportacaoAutomatica prTipo = tiaTrovo, int prTipoISS = 0,
                               int prMes = 3, const std::function<void(TGerenteNFSeEstrada&)>& prOpcoes = {}) {
    auto* m = new TGerenteNFSeEstrada(FDono.get());
    m->Inicializa();
    if (prTipoISS > 0) m->SetTipoISS(prTipoISS);
    if (prOpcoes) prOpcoes(*m);
    m->SetCodEmp(prEmp);
    m->SetDataIni(EncodeDate(2024, prMes, 1));
    static const int cDias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    m->SetDataFim(EncodeDate(2024, prMes, cDias[prMes - 1]));
    m->setTipoImportacaoAutomatica(prTipo);
    m->FTipoImportacaoAutomatica = prTipo;
    m->SetArquivos({FBanco->Arquivo()});
    m->Execute();
    return m;
  }

  // The participant chosen on the screen: 46, "Escritorio", of another state's registration.
  TEdit_Codigo_Search_KVT* Tela() {
    auto* t = new TEdit_Codigo_Search_KVT(FDono.get());
    t->SetTipoCodigo(42);
    t->SetValor(46);
    return t;
  }
  void RegistraEscritorioERegistrado() {
    Con().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (46, 'Escritorio', "
                  "'66.677.788/0001-83', '111', 3550308)");
    Con().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (60, 'Registrado', "
                  "'33.344.455/0001-83', 3550308)");
    Con().ExecSQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDCGCTER, BDNOMETER) VALUES (46, 202401, "
                  "'66.677.788/0001-83', 'Escritorio')");
    Con().ExecSQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDCGCTER, BDNOMETER) VALUES (60, 202401, "
                  "'33.344.455/0001-83', 'Registrado')");
  }
  // The entry's participant: its code for 46, 47 and 60, "-" for none, else "novo:" and the name
  // and document of the participant the run registered.
  static std::string Participante(TGerenteNFSeEstrada* m) {
    TLancamentoServicoMGR* L = m->GetDAOLancServ();
    if (L->RecordCount() != 1) return "entradas: " + std::to_string(L->RecordCount());
    L->First();
    const int c = L->CampoInteiro("BDCODTER");
    if (c <= 0) return "-";
    if (c == 46 || c == 47 || c == 60) return std::to_string(c);
    if (!m->GetDAOTerceiro()->SearchKey("BDCODTER", {Variant(c)})) return "?" + std::to_string(c);
    return "novo:" + m->GetDAOTerceiro()->CampoTexto("BDNOMETER") + "|" + m->GetDAOTerceiro()->CampoTexto("BDCGCTER");
  }

  // One note of the fake parser with its participant record, run interactively (the review stays
  // open) under the layout, with the screen's participant when asked and the office's participant
  // for every note when given; the entry's participant.
  std::string ParticipanteInterativo(int prLeiaute, const TNF_SERV& prNota, const TCLIENTES_FORNECEDORES& prPessoa,
                                     const std::string& prChave, bool prTela, const std::string& prTelaAutomatica = "") {
    RegistroNFSe().NotasDoParser = {prNota};
    RegistroNFSe().PessoasDoParser = {{prChave, prPessoa}};
    TPackagesUtil::RegistraTela("TfrImportacaoNFSeTreeView", [](const TPedidoTela&) {});
    auto wOpcoes = [this, prTela, &prTelaAutomatica](TGerenteNFSeEstrada& m) {
      if (prTela) m.SetTerceiroTela(Tela());
      m.SetTelaAutomatica(!prTelaAutomatica.empty());
      m.SetCNPJTerTelaAutomatica(prTelaAutomatica);
    };
    const std::string w = Participante(Executa(1, tiaNenhum, prLeiaute, 3, wOpcoes));
    TPackagesUtil::RemoveTela("TfrImportacaoNFSeTreeView");
    return w;
  }

  // A manager of layout 10 for the layout road of company 1 over March 2024, in a run of the kind.
  TGerenteNFSeEstrada* GerenteLeiaute(TTipoImportacaoAutomatica prTipo = tiaNenhuma) {
    auto* m = new TGerenteNFSeEstrada(FDono.get());
    m->Inicializa();
    m->SetCodEmp(1);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetTipoISS(10);
    m->SetCNPJDoArquivo(cEmpresa);
    m->setTipoImportacaoAutomatica(prTipo);
    m->FTipoImportacaoAutomatica = prTipo;
    return m;
  }

  static std::vector<std::string> Mensagens(TImportacaoNFSeMGR* m) {
    std::vector<std::string> w;
    for (const auto& i : m->GetInconsistenciasKVT()->Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

TEST_F(NFSeEstrada, SharedRoadSidesPeriodPaymentWithholdingsAndItem) {
  TRegistroNFSe& r = RegistroNFSe();
  TNF_SERV a = NotaTomada("501", "05/03/2024", Currency(100), cPrestador);
  a.wIdCliente = cEmpresa;
  a.wBaseISSQN = Currency(80);
  a.wAliqISSQN = Currency::Parse("0.05");
  a.wValorIRRF = Currency(15);
  a.wCodRecIR = "1708";
  a.wVlrPISRet = Currency(1);
  a.wCodRecPIS = "1708";
  a.wCondicao = "P";
  TNF_SERV b = NotaTomada("502", "06/03/2024", Currency::Parse("0.125"), cEmpresa);
  b.wIdCliente = "529.982.247-25";
  b.wCondicao = "3";
  b.wAliqISSQN = Currency::Parse("0.099");
  TNF_SERV c = NotaTomada("503", "06/03/2024", Currency(10), "44.555.666/0001-99");
  c.wIdCliente = "99.888.777/0001-66";
  TNF_SERV d = NotaTomada("12", "05/02/2024", Currency(10), cPrestador);
  d.wIdCliente = cEmpresa;
  TNF_SERV e = NotaTomada("13", "05/02/2024", Currency(10), cPrestador);
  e.wIdCliente = cEmpresa;
  e.wSitTrib = "C";
  r.NotasDoParser = {a, b, c, d, e};
  r.PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")},
                       {"529.982.247-25", Pessoa("529.982.247-25", "Cliente Pessoa", "SC", "b. camboriu")}};
  TGerenteNFSeEstrada* m = Executa();
  EXPECT_EQ(Mensagens(m),
            std::vector<std::string>{"Nota número: 12, Data emissão: 05/02/2024 - Data de emissão fora do filtro informado."});
  TLancamentoServicoMGR* L = m->GetDAOLancServ();
  ASSERT_EQ(L->RecordCount(), 2);
  ASSERT_TRUE(L->SearchKey("BDNUMDOCINI", {Variant(std::string("501"))}));
  EXPECT_EQ(L->CampoInteiro("BDTIPLAN"), 1);
  EXPECT_EQ(L->CampoInteiro("BDCODTER"), 47);
  EXPECT_EQ(L->CampoInteiro("BDCONDPGTO"), 1);
  const int wChaveA = L->CampoInteiro("BDCHAVE");
  ASSERT_TRUE(L->SearchKey("BDNUMDOCINI", {Variant(std::string("502"))}));
  EXPECT_EQ(L->CampoInteiro("BDTIPLAN"), 0);
  EXPECT_EQ(L->CampoInteiro("BDCONDPGTO"), 3);
  const int wChaveB = L->CampoInteiro("BDCHAVE");
  const int wTerB = L->CampoInteiro("BDCODTER");
  EXPECT_NE(wTerB, 47);
  ASSERT_TRUE(m->GetDAOTerceiro()->SearchKey("BDCODTER", {Variant(wTerB)}));
  EXPECT_EQ(m->GetDAOTerceiro()->CampoTexto("BDCGCTER"), "529.982.247-25");

  // The items follow the entry the entry manager is on.
  TLancamentoItemServicoMGR* I = m->GetDAOLancServItens();
  ASSERT_TRUE(L->SearchKey("BDCHAVE", {Variant(wChaveA)}));
  ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(wChaveA)}));
  EXPECT_EQ(I->CampoInteiro("BDCODNAT"), 2933000);  // taken from another state
  EXPECT_EQ(I->CampoMoeda("BDOUTRASISSSER"), Currency(20));
  EXPECT_EQ(I->CampoMoeda("BDALIQREDISSSER"), Currency(5));
  EXPECT_EQ(I->CampoMoeda("BDBCIRSER"), Currency(1000));
  EXPECT_EQ(I->CampoInteiro("BDCODREC"), 7);  // the IR's code, not the social contributions'
  ASSERT_TRUE(L->SearchKey("BDCHAVE", {Variant(wChaveB)}));
  ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(wChaveB)}));
  EXPECT_EQ(I->CampoMoeda("BDVLRCONTAB"), Currency::Parse("0.13"));
  EXPECT_EQ(I->CampoMoeda("BDALIQREDISSSER"), Currency::Parse("0.099"));
}

// A manager run again answers from the database as it stands at that run: the company's IR rate
// (the base of a note that gives only the IR value) changed between two runs of one manager.
TEST_F(NFSeEstrada, ARunAgainReadsTheCompanysSettingsAsTheyStandThen) {
  TGerenteNFSeEstrada* m = nullptr;
  std::vector<std::string> wBases;
  for (const char* wTaxa : {"1.5", "3"}) {
    Con().ExecSQL(std::string("UPDATE TEMPRESAS SET BDALIQIRRF = ") + wTaxa);
    TNF_SERV a = NotaTomada(std::string("52") + wTaxa[0], "05/03/2024", Currency(100), cPrestador);
    a.wIdCliente = cEmpresa;
    a.wValorIRRF = Currency(15);
    RegistroNFSe().NotasDoParser = {a};
    RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
    if (m) {
      m->Execute();
    } else {
      m = Executa();
    }
    TLancamentoItemServicoMGR* I = m->GetDAOLancServItens();
    ASSERT_EQ(I->RecordCount(), 1);
    I->First();
    wBases.push_back(I->CampoMoeda("BDALIQIRSER").ToString() + "|" + I->CampoMoeda("BDBCIRSER").ToString());
  }
  EXPECT_EQ(wBases, (std::vector<std::string>{"1,5|1000", "3|500"}));
}

// One code of the file, "1708", registered for three taxes: each withholding takes the code of its
// own tax type: IR 2 on the item, PIS and COFINS 11 on the withholdings (as confirmed), INSS 14 on
// the INSS deduction row of a company that withholds INSS (as the run hands it to the confirmation).
TEST_F(NFSeEstrada, EachWithholdingTakesTheRevenueCodeOfItsTaxType) {
  Con().ExecSQL("INSERT INTO TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) VALUES (9, '1708', 14)");
  Con().ExecSQL("UPDATE OR INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDRETINSS) VALUES (1, 202001, "
                "'TRUE') MATCHING (BDCODEMP, BDREFERENCIA)");
  TNF_SERV a = NotaTomada("521", "05/03/2024", Currency(1000), cPrestador);
  a.wIdCliente = cEmpresa;
  a.wValorIRRF = Currency(15);
  a.wCodRecIR = "1708";
  a.wVlrPISRet = Currency::Parse("6.50");
  a.wCodRecPIS = "1708";
  a.wVlrCofinsRet = Currency(30);
  a.wCodRecCofins = "1708";
  a.wVlrINSS = Currency(110);
  a.wCodRecINSS = "1708";
  RegistroNFSe().NotasDoParser = {a};
  RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
  {
    // The INSS deduction row the run hands the confirmation.
    TGerenteNFSeEstrada* m = Executa(1, tiaTrovo);
    TDAOFactory* D = m->GetDAOLancServ()->GetDaoAgregado("TOKA_EMP_TMOVSERDEDMGR");
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->RecordCount(), 1);
    EXPECT_EQ(D->CampoInteiro("BDCODRECINSS"), 9);
    EXPECT_EQ(D->CampoMoeda("BDRETINSS"), Currency(110));
  }
  TGerenteNFSeEstrada* m = Executa(1, tiaIntegracaoArquivosCliente);  // confirmed without a screen
  EXPECT_TRUE(Mensagens(m).empty()) << Mensagens(m).front();
  const auto l = Con().ConsultaSQL(
      "select i.BDCODREC, r.BDCODRECPIS, r.BDCODRECCOFINS from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on "
      "i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE left join OKA_EMP_TMOVSERRET r on r.BDCODEMP = s.BDCODEMP and "
      "r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = 1 and s.BDNUMDOCINI = '521'");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0][0].AsInt64Def(), 7);
  EXPECT_EQ(l[0][1].AsInt64Def(), 8);
  EXPECT_EQ(l[0][2].AsInt64Def(), 8);
  // The deduction row reaches its table under the stored entry's key.
  const auto d = Con().ConsultaSQL(
      "select d.BDCODRECINSS, d.BDRETINSS from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERDED d on d.BDCODEMP = "
      "s.BDCODEMP and d.BDCHAVE = s.BDCHAVE where s.BDCODEMP = 1 and s.BDNUMDOCINI = '521'");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0][0].AsInt64Def(), 9);
  EXPECT_EQ(d[0][1].AsCurrency(), Currency(110));
  EXPECT_TRUE(LivrosConferem(Con()));
  const auto o = OrfaosDocumentos(Con());
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

TEST_F(NFSeEstrada, CompetenceDateAndInstallmentRecordsGoToTheLastEntry) {
  TRegistroNFSe& r = RegistroNFSe();
  TNF_SERV a = NotaTomada("601", "01/01/2024", Currency(300), cPrestador);
  a.wIdCliente = cEmpresa;
  a.wDtCompetencia = "202403";
  TNF_SERV p1, p2;
  p1.wNumeroParcela = p2.wNumeroParcela = "1";
  p2.wNumeroParcela = "2";
  p1.wValorParcela = p2.wValorParcela = Currency(150);
  p1.wDataVencParc = "10/04/2024";
  p2.wDataVencParc = "10/05/2024";
  p1.wNrDocInicial = p2.wNrDocInicial = "601";
  r.NotasDoParser = {a, p1, p2};
  r.PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "PR")}};
  auto* m = new TGerenteNFSeEstrada(FDono.get());
  m->Inicializa();
  m->SetCodEmp(1);
  m->SetDataIni(EncodeDate(2024, 3, 1));
  m->SetDataFim(EncodeDate(2024, 3, 31));
  m->setTipoImportacaoAutomatica(tiaTrovo);
  m->FTipoImportacaoAutomatica = tiaTrovo;
  m->SetTagData("1");
  m->SetArquivos({FBanco->Arquivo()});
  m->Execute();
  EXPECT_TRUE(Mensagens(m).empty()) << Mensagens(m).front();
  TLancamentoServicoMGR* L = m->GetDAOLancServ();
  ASSERT_EQ(L->RecordCount(), 1);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", L->FieldByName("BDDATAEMISSAO").AsDateTime()), "31/03/2024");
}

TEST_F(NFSeEstrada, CancellationByKeyKeepsValuesUnlessZeroingAndEventsOfUnknownNotes) {
  TRegistroNFSe& r = RegistroNFSe();
  TNF_SERV a = NotaTomada("701", "05/03/2024", Currency(100), cPrestador);
  a.wIdCliente = cEmpresa;
  a.wChaveNFSe = "3524030000701";
  r.NotasDoParser = {a};
  r.PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
  TDADOS_CANCELAMENTO k;
  k.FArquivo = "f.xml";
  k.FDataCanc = "10/03/2024";
  r.CancelamentosDoParser = {{"K", k}};
  TGerenteNFSeEstrada* m = Executa();
  EXPECT_EQ(Mensagens(m), std::vector<std::string>{
                              "Arquivo 'f.xml', evento de cancelamento chave 'K': Nota com chave NFS-e não localizada."});
  TLancamentoServicoMGR* L = m->GetDAOLancServ();
  ASSERT_EQ(L->RecordCount(), 1);
  EXPECT_TRUE(m->CancelaChaveNFSe("3524030000701", EncodeDate(2024, 3, 9), false));
  ASSERT_TRUE(L->SearchKey("BDCHAVENFE", {Variant(std::string("3524030000701"))}));
  EXPECT_EQ(L->CampoInteiro("BDCODSITNF"), 2);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", L->FieldByName("BDDATACANC").AsDateTime()), "09/03/2024");
  TLancamentoItemServicoMGR* I = m->GetDAOLancServItens();
  ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(L->CampoInteiro("BDCHAVE"))}));
  EXPECT_EQ(I->CampoMoeda("BDVLRCONTAB"), Currency(100));
  EXPECT_TRUE(m->CancelaChaveNFSe("3524030000701", TDateTime(0.0), true));
  ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(L->CampoInteiro("BDCHAVE"))}));
  EXPECT_EQ(I->CampoMoeda("BDVLRCONTAB"), Currency());
  EXPECT_FALSE(m->CancelaChaveNFSe("OUTRA", TDateTime(0.0), true));
  EXPECT_EQ(m->ContaEmpresaTransferencia("11.222.333/0001-81' or '1'='1"), 0);
  EXPECT_EQ(m->ContaEmpresaTransferencia(cEmpresa), 1);
}

TEST_F(NFSeEstrada, AStoredNotesEventListsItOnceAndAnEntryWithoutCityTakesItsParticipants) {
  TRegistroNFSe& r = RegistroNFSe();
  TNF_SERV a = NotaTomada("901", "05/03/2024", Currency(100), cPrestador);
  a.wIdCliente = cEmpresa;
  a.wChaveNFSe = "3524030000901";
  r.NotasDoParser = {a};
  r.PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
  Executa(1, tiaIntegracaoArquivosCliente);  // confirmed without a screen
  ASSERT_EQ(Con().ConsultaSQL("select count(*) from OKA_EMP_TMOVSER where BDCHAVENFE = '3524030000901'")[0][0].AsInt64Def(), 1);

  TNF_SERV b = NotaTomada("902", "06/03/2024", Currency(40), cPrestador);
  b.wIdCliente = cEmpresa;
  r.NotasDoParser = {b};
  TDADOS_CANCELAMENTO k;
  k.FDataCanc = "10/03/2024";
  // An event whose key is SQL text finds no note (a key pasted into the query would find them all).
  TDADOS_CANCELAMENTO x = k;
  x.FArquivo = "g.xml";
  r.CancelamentosDoParser = {{"3524030000901", k}, {"X' or '1'='1", x}};
  TGerenteNFSeEstrada* m = Executa();
  EXPECT_EQ(Mensagens(m), std::vector<std::string>{"Arquivo 'g.xml', evento de cancelamento chave 'X' or '1'='1': "
                                                   "Nota com chave NFS-e não localizada."});
  EXPECT_FALSE(m->GravaEventosCancelamento());  // the events again: no second row
  TLancamentoServicoMGR* C = m->GetDAOLancServCanc();
  ASSERT_EQ(C->RecordCount(), 1);
  C->First();
  EXPECT_EQ(C->CampoTexto("BDNUMDOCINI"), "901");
  EXPECT_EQ(C->CampoInteiro("BDCODTER"), 47);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", C->FieldByName("BDDATACANC").AsDateTime()), "10/03/2024");

  // The staged entry loses its city: the participant's city, its name and state come back.
  TLancamentoServicoMGR* L = m->GetDAOLancServ();
  ASSERT_TRUE(L->SearchKey("BDNUMDOCINI", {Variant(std::string("902"))}));
  L->Edit();
  L->FieldByName("BDCODCID").SetAsInteger(0);
  L->Post();
  m->AtualizaCidadeLancamento();
  ASSERT_TRUE(L->SearchKey("BDNUMDOCINI", {Variant(std::string("902"))}));
  EXPECT_EQ(L->CampoInteiro("BDCODCID"), 3550308);
  EXPECT_EQ(L->CampoTexto("BDNOMECID"), "São Paulo");
  EXPECT_EQ(L->CampoTexto("BDSIGLAUFTER"), "SP");
}

// A note of 100.00 with an ISS base of 80.00 and no exempt or other amount: the 20.00 outside the
// base is booked by its nature's setting (0 or 2 other, 1 exempt, any other value neither), on the
// staged item and on the stored one.
TEST_F(NFSeEstrada, TheAmountOutsideTheIssBaseFollowsItsNaturesSetting) {
  const struct {
    int Ajuste;
    const char* Numero;
    const char* Outras;
    const char* Isentas;
  } cCasos[] = {{0, "971", "20,00", "0,00"}, {1, "972", "0,00", "20,00"}, {2, "973", "20,00", "0,00"}, {3, "974", "0,00", "0,00"}};
  for (const auto& k : cCasos) {
    Con().ExecSQL("UPDATE OKA_BASE_TNATOP SET BDLANEMISENTASOUTRASNAT = " + std::to_string(k.Ajuste) +
                  " WHERE BDCODNAT = 2933000");
    TNF_SERV a = NotaTomada(k.Numero, "05/03/2024", Currency(100), cPrestador);
    a.wIdCliente = cEmpresa;
    a.wBaseISSQN = Currency(80);
    RegistroNFSe().NotasDoParser = {a};
    RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
    TGerenteNFSeEstrada* m = Executa(1, tiaIntegracaoArquivosCliente);  // confirmed without a screen
    EXPECT_TRUE(Mensagens(m).empty()) << Mensagens(m).front();
    const auto l = Con().ConsultaSQL(
        "select i.BDCODNAT, i.BDBCISSSER, i.BDOUTRASISSSER, i.BDISENTASISSSER from OKA_EMP_TMOVSER s join "
        "OKA_EMP_TMOVSERITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = 1 and "
        "s.BDNUMDOCINI = '" + std::string(k.Numero) + "'");
    ASSERT_EQ(l.size(), 1u) << k.Ajuste;
    EXPECT_EQ(l[0][0].AsInt64Def(), 2933000);
    EXPECT_EQ(l[0][1].AsCurrency(), Currency(80)) << k.Ajuste;
    EXPECT_EQ(l[0][2].AsCurrency().ToFixed(2), k.Outras) << k.Ajuste;
    EXPECT_EQ(l[0][3].AsCurrency().ToFixed(2), k.Isentas) << k.Ajuste;
    EXPECT_TRUE(LivrosConferem(Con()));
    const auto o = OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  }
}

// A note stored in March comes back cancelled ("C") in April's run: the stored entry becomes
// cancelled, without a message and without a second entry; the other company's entry of the same
// number stays as it was.
TEST_F(NFSeEstrada, ACancelledNoteOutsideThePeriodCancelsTheStoredEntrySilently) {
  for (int wEmp : {1, 2}) {
    TNF_SERV a = NotaTomada("991", "05/03/2024", Currency(100), cPrestador);
    a.wIdCliente = wEmp == 1 ? cEmpresa : "44.555.666/0001-99";
    a.wChaveNFSe = "3524030000991";
    RegistroNFSe().NotasDoParser = {a};
    RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
    EXPECT_TRUE(Mensagens(Executa(wEmp, tiaIntegracaoArquivosCliente)).empty());
  }
  TNF_SERV c = NotaTomada("991", "05/03/2024", Currency(100), cPrestador);
  c.wIdCliente = cEmpresa;
  c.wChaveNFSe = "3524030000991";
  c.wSitTrib = "C";
  RegistroNFSe().NotasDoParser = {c};
  for (int wVez = 0; wVez < 2; ++wVez) {
    TGerenteNFSeEstrada* m = Executa(1, tiaIntegracaoArquivosCliente, 0, 4);
    EXPECT_TRUE(Mensagens(m).empty()) << Mensagens(m).front();
    EXPECT_EQ(Linhas(Con(), "select BDCODEMP, BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVSER order by BDCODEMP"),
              (std::vector<std::string>{"1|991|2", "2|991|0"}))
        << "vez " << wVez;
    EXPECT_TRUE(LivrosConferem(Con()));
    const auto o = OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  }
}

// The national layout (62): a participant the file gives without street, number (or number "0"),
// district and CEP is registered from the note only when the company's import options ask for it;
// otherwise the note keeps the participant registered with its document, or none (no participant
// on the screen). Any part of an address makes it a participant with address.
TEST_F(NFSeEstrada, ANationalParticipantWithoutAddressIsRegisteredOnlyWhenTheOptionsAsk) {
  const struct {
    const char *Endereco, *Bairro, *CEP;
    bool Opcao, Registrado;  // the option, and the document's row in the registry of the months
    int Participante;
  } cCasos[] = {
      {"", "", "", false, false, 0},        {",0", "", "", false, false, 0},
      {"Rua A, 10", "", "", false, false, 47}, {",12", "", "", false, false, 47},
      {"", "Centro", "", false, false, 47},  {"", "", "80000-000", false, false, 47},
      {"", "", "", true, false, 47},         {"", "", "", false, true, 47},
  };
  int wNumero = 1001;
  for (const auto& k : cCasos) {
    SCOPED_TRACE(std::string(k.Endereco) + "|" + k.Bairro + "|" + k.CEP + (k.Opcao ? "|opção" : ""));
    Con().ExecSQL(k.Opcao ? "UPDATE OKA_BASE_TACOESINCONS SET BDCADPARTICIPANTEINCOMP = 'TRUE'"
                          : "UPDATE OKA_BASE_TACOESINCONS SET BDCADPARTICIPANTEINCOMP = 'FALSE'");
    if (k.Registrado)
      Con().ExecSQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDCGCTER, BDNOMETER) VALUES (47, 202401, "
                    "'12.345.678/0001-95', 'Prestador')");
    TNF_SERV a = NotaTomada(std::to_string(wNumero++), "05/03/2024", Currency(100), cPrestador);
    a.wIdCliente = cEmpresa;
    TCLIENTES_FORNECEDORES p = Pessoa(cPrestador, "Prestador", "SP");
    p.bdENDERECO = k.Endereco;
    p.bdBAIRRO = k.Bairro;
    p.bdCEP = k.CEP;
    RegistroNFSe().NotasDoParser = {a};
    RegistroNFSe().PessoasDoParser = {{cPrestador, p}};
    TLancamentoServicoMGR* L = Executa(1, tiaTrovo, 62)->GetDAOLancServ();
    ASSERT_EQ(L->RecordCount(), 1);
    L->First();
    EXPECT_EQ(std::max(L->CampoInteiro("BDCODTER"), 0), k.Participante);
  }
}

// The registry looked up by name takes the name as it is: "_" and "%" are no wildcards, a quote is
// part of the name.
TEST_F(NFSeEstrada, AParticipantLookedUpByNameMatchesThatNameOnly) {
  for (const char* i : {"(48, 202401, 'Servicos ABXC')", "(49, 202401, 'Cem Por Cento Servicos')",
                        "(50, 202401, 'Servicos O''Brien')"})
    Con().ExecSQL(std::string("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES ") + i);
  auto* m = new TGerenteNFSeEstrada(FDono.get());
  m->Inicializa();
  m->SetCodEmp(1);
  m->SetDataIni(EncodeDate(2024, 3, 1));
  m->SetDataFim(EncodeDate(2024, 3, 31));
  m->Execute();  // the run's objects, without notes
  const struct {
    const char* Nome;
    int Codigo;
  } cCasos[] = {{"Servicos AB_C", 0}, {"Servicos ABXC", 48}, {"% Servicos", 0}, {"Servicos O'Brien", 50}};
  for (const auto& k : cCasos) {
    EXPECT_EQ(m->IsParticipanteExistente("", k.Nome), k.Codigo > 0) << k.Nome;
    EXPECT_EQ(m->GetCodTerTrabalho(), k.Codigo) << k.Nome;
  }
}

// A taken note's item of nature 1933000 whose entry is of a city abroad: the nature of a service
// from abroad, 3933000, when the company has it, else 0 (to be filled in the review).
TEST_F(NFSeEstrada, AnItemFromAbroadTakesTheForeignNatureOnlyWhenItExists) {
  Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (9999999, 'Exterior', 29, 9999999)");
  struct TCaso {
    const char* Numero;
    bool Existe;
    int Esperado;
  };
  for (const TCaso& k : {TCaso{"961", false, 0}, TCaso{"962", true, 3933000}}) {
    if (k.Existe) Con().ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (3933000, '3933')");
    TNF_SERV a = NotaTomada(k.Numero, "05/03/2024", Currency(100), cPrestador);
    a.wIdCliente = cEmpresa;
    RegistroNFSe().NotasDoParser = {a};
    RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
    TGerenteNFSeEstrada* m = Executa();
    TLancamentoServicoMGR* L = m->GetDAOLancServ();
    ASSERT_TRUE(L->SearchKey("BDNUMDOCINI", {Variant(std::string(k.Numero))}));
    const int wChave = L->CampoInteiro("BDCHAVE");
    L->Edit();
    L->FieldByName("BDCODCID").SetAsInteger(9999999);
    L->Post();
    TLancamentoItemServicoMGR* I = m->GetDAOLancServItens();
    ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(wChave)}));
    I->Edit();
    I->FieldByName("BDCODNAT").SetAsInteger(1933000);
    I->Post();
    m->AtualizaCidadeLancamento();
    ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(wChave)}));
    EXPECT_EQ(I->CampoInteiro("BDCODNAT"), k.Esperado) << k.Numero;
  }
}

// A note that names the state of its service but no city of it (a taker's state copied into the
// note, a city name the base does not know): the item's nature follows that state, and the entry
// takes the participant's city, not the company's, so that the review finds its nature valid. A
// note of the company's own state without city still takes the company's city; a note whose
// provider names no state gets the nature of its entry's city, not of another state. The same for
// company 1 with its entries held in memory and for company 2 with them staged in packets of one
// (each flushed before the end of the run completes it), the same providers registered by the first
// run; imported again, company 2's notes are found stored and nothing changes.
TEST_F(NFSeEstrada, ANoteOfAnotherStateWithoutCityTakesTheParticipantsCityNotTheCompanys) {
  struct TCaso {
    int Empresa;
    const char* CNPJ;
    int Pacote;
  };
  const char* const cSelect =
      "select s.BDNUMDOCINI, s.BDCODCID, i.BDCODNAT from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on "
      "i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where s.BDCODEMP = ";
  for (const TCaso& k : {TCaso{1, cEmpresa, 0}, TCaso{2, "44.555.666/0001-99", 1}}) {
    SCOPED_TRACE("empresa " + std::to_string(k.Empresa));
    const TPacoteSessao wPacote(k.Pacote);
    TRegistroNFSe& r = RegistroNFSe();
    TNF_SERV a = NotaTomada("951", "05/03/2024", Currency(100), cPrestador);
    a.wIdCliente = k.CNPJ;
    a.wUFNota = "SP";
    TNF_SERV b = NotaTomada("952", "05/03/2024", Currency(50), "98.765.432/0001-98");
    b.wIdCliente = k.CNPJ;
    b.wUFNota = "sc";
    b.wNomeCidNota = "Cidade Que Nao Existe";
    TNF_SERV c = NotaTomada("953", "05/03/2024", Currency(30), "33.000.167/0001-01");
    c.wIdCliente = k.CNPJ;
    TCLIENTES_FORNECEDORES wSemEstado = Pessoa("33.000.167/0001-01", "Prestador Sem Estado", "");
    wSemEstado.bdCODCID = "4208203";  // Itajaí, of the company's state
    r.NotasDoParser = {a, b, c};
    r.PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")},
                         {"98.765.432/0001-98", Pessoa("98.765.432/0001-98", "Outro Prestador", "SC")},
                         {"33.000.167/0001-01", wSemEstado}};
    TGerenteNFSeEstrada* m = Executa(k.Empresa, tiaIntegracaoArquivosCliente);  // confirmed without a screen
    EXPECT_TRUE(Mensagens(m).empty()) << Mensagens(m).front();
    const std::string wSelect = cSelect + std::to_string(k.Empresa) + " order by s.BDNUMDOCINI";
    const auto l = Con().ConsultaSQL(wSelect);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0][0].AsString(), "951");
    EXPECT_EQ(l[0][1].AsInt64Def(), 3550308);  // the provider's city, of São Paulo
    EXPECT_EQ(l[0][2].AsInt64Def(), 2933000);
    EXPECT_EQ(l[1][0].AsString(), "952");
    EXPECT_EQ(l[1][1].AsInt64Def(), 4106902);  // the company's state (SC): the company's city
    EXPECT_EQ(l[1][2].AsInt64Def(), 1933000);
    // Neither the note nor its provider names a state: the nature of the state of the entry's city
    // (the provider's).
    EXPECT_EQ(l[2][0].AsString(), "953");
    EXPECT_EQ(l[2][1].AsInt64Def(), 4208203);
    EXPECT_EQ(l[2][2].AsInt64Def(), 1933000);
    EXPECT_TRUE(LivrosConferem(Con()));
    const auto o = OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
    if (k.Pacote > 0) {
      const auto wAntes = RetratoBanco(Con());
      Executa(k.Empresa, tiaIntegracaoArquivosCliente);
      EXPECT_EQ(DiferencasRetrato(wAntes, RetratoBanco(Con())), "");
    }
  }
}

TEST_F(NFSeEstrada, ACaptureRunAsksTheNameOfAProviderOnceAndAForeignerGetsCountry9999) {
  TRegistroNFSe& r = RegistroNFSe();
  Con().ExecSQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDCGCTER, BDNOMETER) VALUES (47, 202401, "
                "'12.345.678/0001-95', 'Prestador Registrado')");
  TNF_SERV a = NotaTomada("911", "05/03/2024", Currency(100), cPrestador);
  a.wIdCliente = cEmpresa;
  TNF_SERV b = NotaTomada("912", "06/03/2024", Currency(100), cPrestador);
  b.wIdCliente = cEmpresa;
  TNF_SERV e = NotaTomada("913", "07/03/2024", Currency(100), "Foreign Services Ltd");
  e.wIdCliente = cEmpresa;
  r.NotasDoParser = {a, b, e};
  r.PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "", "SP")},
                       {"Foreign Services Ltd", Pessoa("", "Foreign Services Ltd", "EX")}};
  TGerenteNFSeEstrada* m = Executa(1, tiaPulvo);
  EXPECT_EQ(m->GetConsultasNomeParticipante(), 1);
  EXPECT_EQ(m->GetPaisTerceiroTrabalho(), 9999);
}

// Interactive runs of layouts 6 and 21 with a participant of no name, of layout 63 with any
// document, and of layout 21 with the office's participant for every note, take the participant of
// the registry of the months; when it is not there, the screen's (layout 63: the note's own), and
// without one none, rather than one the file does not name. Other layouts, and named participants
// of 6 and 21, keep the note's own. The same notes again give the same participants and register
// none more.
TEST_F(NFSeEstrada, InteractiveRunsOfSomeLayoutsTakeTheRegisteredParticipantOrTheScreens) {
  RegistraEscritorioERegistrado();
  constexpr const char* cRegistrado = "33.344.455/0001-83";
  const struct {
    int Leiaute;
    const char *Documento, *Nome;
    bool Tela, TelaAutomatica;
    const char* Participante;
  } cCasos[] = {
      {6, cRegistrado, "", false, false, "60"},
      {6, "71.717.171/0001-84", "", true, false, "46"},
      {6, "72.727.272/0001-07", "", false, false, "-"},
      {6, "73.737.373/0001-13", "Novo", true, false, "novo:Novo|73.737.373/0001-13"},
      {21, "74.747.474/0001-38", "", true, false, "46"},
      {21, "75.757.575/0001-52", "Novo", false, true, "60"},
      {63, cRegistrado, "Outro Nome", false, false, "60"},
      {63, "76.767.676/0001-77", "", true, false, "novo:|76.767.676/0001-77"},
      {10, "77.777.777/0001-91", "", true, false, "novo:|77.777.777/0001-91"},
  };
  int wNumero = 1101;
  for (const auto& k : cCasos) {
    SCOPED_TRACE(std::to_string(k.Leiaute) + " " + k.Documento + " '" + k.Nome + "'" + (k.Tela ? " tela" : "") +
                 (k.TelaAutomatica ? " automática" : ""));
    TNF_SERV a = NotaTomada(std::to_string(wNumero++), "05/03/2024", Currency(100), k.Documento);
    a.wIdCliente = cEmpresa;
    const std::string wAutomatica = k.TelaAutomatica ? SoNumeros(cRegistrado) : std::string();
    const TCLIENTES_FORNECEDORES p = Pessoa(k.Documento, k.Nome, "SP");
    EXPECT_EQ(ParticipanteInterativo(k.Leiaute, a, p, k.Documento, k.Tela, wAutomatica), k.Participante);
    const auto wParticipantes = Linhas(Con(), "select count(*) from TTERCEIRO");
    EXPECT_EQ(ParticipanteInterativo(k.Leiaute, a, p, k.Documento, k.Tela, wAutomatica), k.Participante);
    EXPECT_EQ(Linhas(Con(), "select count(*) from TTERCEIRO"), wParticipantes);
  }
  Confere(Con());
}

// The screen's participant serves a note that names it (even with another registration in the
// file), and a note whose participant has no document; without one chosen on the screen, a
// participant abroad without document is registered by its name. Layout 11 keeps a provided
// note's own participant when the file gives no taker document.
TEST_F(NFSeEstrada, TheScreensParticipantServesTheNoteThatNamesItOrNamesNoDocument) {
  RegistraEscritorioERegistrado();
  const struct {
    int Leiaute;
    bool Prestada;  // the company provided the service (else took it)
    const char *Documento, *Nome, *UF, *IE;
    bool Tela;
    const char* Participante;
  } cCasos[] = {
      {10, false, "66.677.788/0001-83", "Escritorio Filial", "SP", "999", true, "46"},
      {10, false, "66.677.788/0001-83", "Escritorio Filial", "SP", "999", false, "novo:Escritorio Filial|66.677.788/0001-83"},
      {10, false, "", "Sem Documento", "SC", "", true, "46"},
      {10, true, "", "Foreign Services Ltd", "EX", "", false, "novo:Foreign Services Ltd|"},
      {10, true, "", "Foreign Services Ltd", "EX", "", true, "46"},
      {11, true, "", "Foreign Services Ltd", "EX", "", true, "novo:Foreign Services Ltd|"},
  };
  int wNumero = 1201;
  for (const auto& k : cCasos) {
    SCOPED_TRACE(std::to_string(k.Leiaute) + (k.Prestada ? " prestada " : " tomada ") + k.Documento + " " + k.Nome +
                 (k.Tela ? " tela" : ""));
    TNF_SERV a = NotaTomada(std::to_string(wNumero++), "05/03/2024", Currency(100), k.Prestada ? cEmpresa : k.Documento);
    a.wIdCliente = k.Prestada ? k.Documento : cEmpresa;
    TCLIENTES_FORNECEDORES p = Pessoa(k.Documento, k.Nome, k.UF);
    p.bdIE = k.IE;
    EXPECT_EQ(ParticipanteInterativo(k.Leiaute, a, p, k.Documento, k.Tela), k.Participante);
  }
  Confere(Con());
}

// The layout road of a run without a person at the screen: a participant whose row gives no
// address (no street type, street or number, "0" being none, and no district) is the one
// registered already with that document or, without a document, that name; else the row's own
// when it gives one, and the screen's when it does not. An interactive run, or a row with an
// address, does not look. The second run gives the same participants.
TEST_F(NFSeEstrada, LayoutRoadParticipantWithoutAddressOfAnAutomaticRunIsTheRegisteredOrTheScreens) {
  RegistraEscritorioERegistrado();
  const struct {
    TTipoImportacaoAutomatica Tipo;
    const char *Documento, *Nome, *Endereco, *Bairro;
    const char* Participante;
  } cCasos[] = {
      {tiaTrovo, "", "Registrado", "", "", "60"},
      {tiaPulvo, "", "Registrado", ",0", "", "60"},
      {tiaTrovo, "", "Desconhecido", "", "", "46"},
      {tiaTrovo, "", "Registrado", "Rua A, 10", "", "46"},
      {tiaTrovo, "", "Registrado", "", "Centro", "46"},
      {tiaNenhum, "", "Registrado", "", "", "46"},
      {tiaTrovo, "33.344.455/0001-83", "Outro Nome", "", "", "60"},
      {tiaTrovo, "81.818.181/0001-60", "Prestador Linha", "", "", "novo:Prestador Linha|81.818.181/0001-60"},
  };
  int wNumero = 1301;
  for (const auto& k : cCasos) {
    SCOPED_TRACE(std::string(k.Documento) + " " + k.Nome + " '" + k.Endereco + "' '" + k.Bairro + "' " +
                 std::to_string(static_cast<int>(k.Tipo)));
    for (int wVez = 0; wVez < 2; ++wVez) {
      TGerenteNFSeEstrada* m = GerenteLeiaute(k.Tipo);
      m->SetTerceiroTela(Tela());
      const std::string wNota = std::to_string(wNumero);
      m->EscreveLinha([&k, &wNota](TClientDataSet& d) {
        d.SetValue("bdCGCP", Variant(std::string(k.Documento)));
        d.SetValue("bdCGCT", Variant(std::string(cEmpresa)));
        d.SetValue("bdRAZAOSOCIALP", Variant(std::string(k.Nome)));
        d.SetValue("bdUFP", Variant(std::string("SP")));
        d.SetValue("bdENDERECOP", Variant(std::string(k.Endereco)));
        d.SetValue("bdBAIRROP", Variant(std::string(k.Bairro)));
        d.SetValue("bdNRDOCINI", Variant(wNota));
        d.SetValue("bdDTEMISSAO", Variant(EncodeDate(2024, 3, 5)));
        d.SetValue("bdVLRSERV", Variant(Currency(100)));
      });
      EXPECT_EQ(Participante(m), k.Participante) << "vez " << wVez;
    }
    ++wNumero;
  }
  Confere(Con());
}

// The layouts of the consumption-tax reform (62, 66): the item's IBS is the municipal plus the
// state IBS, the part of the ISS base outside the IBS/CBS base is not taxed, and the item gets its
// IBS/CBS row, which the confirmation stores under the item.
TEST_F(NFSeEstrada, NationalLayoutIBSCBSOfTheItemAndItsRow) {
  Con().ExecSQL("INSERT INTO OKA_BASE_TCLASSTRIB (BDCCLASSTRIB, BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS) VALUES ('000001', '1', '0')");
  for (auto [wLeiaute, wNumero] : {std::pair{62, "921"}, std::pair{66, "922"}}) {
    SCOPED_TRACE(wLeiaute);
    TNF_SERV a = NotaTomada(wNumero, "05/03/2024", Currency(100), cPrestador);
    a.wIdCliente = cEmpresa;
    a.wBaseISSQN = Currency(100);
    a.wBCIBSCBS = Currency(80);
    a.wIBSMunAliqAplicada = Currency::Parse("0.1");
    a.wIBSUFAliqAplicada = Currency::Parse("0.9");
    a.wIBSMunValor = Currency::Parse("0.08");
    a.wIBSUFValor = Currency::Parse("0.72");
    a.wCBSAliqAplicada = Currency::Parse("0.9");
    a.wCBSValor = Currency::Parse("0.72");
    a.wcClassTrib = "000001";
    a.wLocalidade = 3550308;
    RegistroNFSe().NotasDoParser = {a};
    RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
    Executa(1, tiaIntegracaoArquivosCliente, wLeiaute);
    const auto wItem = Con().ConsultaSQL("select i.BDIBS_VALOR, i.BDIBS_NAOTRIBU, i.BDCBS_NAOTRIBU, i.BDORDEM from OKA_EMP_TMOVSERITENS i "
                                         "join OKA_EMP_TMOVSER s on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE "
                                         "where s.BDNUMDOCINI = '" + std::string(wNumero) + "'");
    ASSERT_EQ(wItem.size(), 1u);
    EXPECT_EQ(wItem[0][0].AsCurrency(), Currency::Parse("0.80"));
    EXPECT_EQ(wItem[0][1].AsCurrency(), Currency(20));
    EXPECT_EQ(wItem[0][2].AsCurrency(), Currency(20));
    const auto wLinha = Con().ConsultaSQL("select r.BDBASECALCULO, r.BDIBS_MUN_VALOR, r.BDIBS_UF_VALOR, r.BDCBS_VALOR, "
                                          "r.BDLOCALIDADE, r.BDCCLASSTRIB, r.BDORDEM from OKA_EMP_TMOVSER_IBSCBS r "
                                          "join OKA_EMP_TMOVSER s on s.BDCODEMP = r.BDCODEMP and s.BDCHAVE = r.BDCHAVE "
                                          "where s.BDNUMDOCINI = '" + std::string(wNumero) + "'");
    ASSERT_EQ(wLinha.size(), 1u);
    EXPECT_EQ(wLinha[0][0].AsCurrency(), Currency(80));
    EXPECT_EQ(wLinha[0][1].AsCurrency(), Currency::Parse("0.08"));
    EXPECT_EQ(wLinha[0][2].AsCurrency(), Currency::Parse("0.72"));
    EXPECT_EQ(wLinha[0][3].AsCurrency(), Currency::Parse("0.72"));
    EXPECT_EQ(wLinha[0][4].AsInt64Def(), 3550308);
    EXPECT_EQ(wLinha[0][5].AsInt64Def(), 1);
    EXPECT_EQ(wLinha[0][6].AsInt64Def(), wItem[0][3].AsInt64Def());
    EXPECT_TRUE(LivrosConferem(Con()));
    const auto o = OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
    EXPECT_EQ(Con().ConsultaSQL("select count(*) from TMP_OKA_EMP_TMOVSER_IBSCBS_TEMP")[0][0].AsInt64Def(), 0);
  }
}

TEST_F(NFSeEstrada, PaymentConditionsIpmTakenNotesAndReplacedNotesCancelledAtTheEnd) {
  // Payment texts: "V" 0, "P" 1, "O" 2, a number itself, "0" 0.
  std::vector<TNF_SERV> wNotas;
  const char* cCondicoes[] = {"V", "P", "O", "3", "0"};
  for (int k = 0; k < 5; ++k) {
    TNF_SERV n = NotaTomada(std::to_string(931 + k), "05/03/2024", Currency(10), cPrestador);
    n.wIdCliente = cEmpresa;
    n.wCondicao = cCondicoes[k];
    wNotas.push_back(n);
  }
  RegistroNFSe().NotasDoParser = wNotas;
  RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
  TLancamentoServicoMGR* L = Executa()->GetDAOLancServ();
  std::vector<int> wCondicoes;
  for (int k = 0; k < 5; ++k) {
    ASSERT_TRUE(L->SearchKey("BDNUMDOCINI", {Variant(std::to_string(931 + k))}));
    wCondicoes.push_back(L->CampoInteiro("BDCONDPGTO"));
  }
  EXPECT_EQ(wCondicoes, (std::vector<int>{0, 1, 2, 3, 0}));

  // Layout 6, a note the company issued marked "IPM_R", in an interactive run: taken.
  TNF_SERV i = NotaTomada("941", "05/03/2024", Currency(10), cEmpresa);
  i.wIdCliente = cPrestador;
  i.wTipoLancSP = "IPM_R";
  RegistroNFSe().NotasDoParser = {i};
  TPackagesUtil::RegistraTela("TfrImportacaoNFSeTreeView", [](const TPedidoTela&) {});  // the review stays open
  TGerenteNFSeEstrada* m = Executa(1, tiaNenhum, 6);
  TPackagesUtil::RemoveTela("TfrImportacaoNFSeTreeView");
  ASSERT_EQ(m->GetDAOLancServ()->RecordCount(), 1);
  m->GetDAOLancServ()->First();
  EXPECT_EQ(m->GetDAOLancServ()->CampoInteiro("BDTIPLAN"), 1);

  // Layout 62: a note replacing another of the run cancels it once every note is written.
  TNF_SERV a = NotaTomada("951", "05/03/2024", Currency(70), cPrestador);
  a.wIdCliente = cEmpresa;
  a.wChaveNFSe = "3524030000951";
  TNF_SERV b = NotaTomada("952", "06/03/2024", Currency(70), cPrestador);
  b.wIdCliente = cEmpresa;
  b.wChaveNFSe = "3524030000952";
  b.wNFSeSubs = "3524030000951";
  RegistroNFSe().NotasDoParser = {b, a};  // the replacing note comes first
  TGerenteNFSeEstrada* r = Executa(1, tiaTrovo, 62);
  TLancamentoServicoMGR* R = r->GetDAOLancServ();
  ASSERT_TRUE(R->SearchKey("BDNUMDOCINI", {Variant(std::string("951"))}));
  EXPECT_EQ(R->CampoInteiro("BDCODSITNF"), 2);
  ASSERT_TRUE(R->SearchKey("BDNUMDOCINI", {Variant(std::string("952"))}));
  EXPECT_EQ(R->CampoInteiro("BDCODSITNF"), 0);
}

// A note taken from a person: its DMED row only for a declarant company, and stored with the entry.
TEST_F(NFSeEstrada, DmedRowOnlyForDeclarantCompanies) {
  for (int wDeclarante : {0, 1}) {
    Con().ExecSQL("UPDATE TEMPRESAS SET BDTIPODECLARANTEDMED = " + std::to_string(wDeclarante));
    auto* m = new TGerenteNFSeEstrada(FDono.get());
    m->Inicializa();
    m->SetCodEmp(1);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetCNPJDoArquivo(cEmpresa);
    m->EscreveLinha([](TClientDataSet& d) {
      d.SetValue("bdCGCP", Variant(std::string("529.982.247-25")));
      d.SetValue("bdCGCT", Variant(std::string(cEmpresa)));
      d.SetValue("bdRAZAOSOCIALP", Variant(std::string("Dra. Ana")));
      d.SetValue("bdUFP", Variant(std::string("PR")));
      d.SetValue("bdNRDOCINI", Variant(std::string("961")));
      d.SetValue("bdDTEMISSAO", Variant(EncodeDate(2024, 3, 5)));
      d.SetValue("bdVLRSERV", Variant(Currency(250)));
    });
    m->SetDadosDMED("529.982.247-25");
    m->SetDadosDMED("11.222.333/0001-81");  // not a CPF: nothing
    TDAOFactory* D = nullptr;
    for (TDAOFactory* a : m->GetDAOLancServ()->GetAggregates())
      if (UpperCase(a->GetTableName()) == "OKA_EMP_TMOVSERDMED") D = a;
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->RecordCount(), wDeclarante) << wDeclarante;
    if (wDeclarante) {
      D->First();
      EXPECT_EQ(D->CampoTexto("BDCPFRESP"), "529.982.247-25");
      EXPECT_EQ(D->CampoTexto("BDNOMERESP"), "Dra. Ana");
    }
  }
}

TEST_F(NFSeEstrada, LayoutRoadRowNumbersCityAndInstallmentCallbacks) {
  TGerenteNFSeEstrada* m = GerenteLeiaute();
  m->EscreveLinha([](TClientDataSet& d) {
    d.SetValue("bdCGCP", Variant(std::string(cPrestador)));
    d.SetValue("bdCGCT", Variant(std::string(cEmpresa)));
    d.SetValue("bdRAZAOSOCIALP", Variant(std::string("Prestador")));
    d.SetValue("bdUFP", Variant(std::string("SP")));
    d.SetValue("bdNRDOCINI", Variant(std::string("98765000000000000123")));
    d.SetValue("bdDTEMISSAO", Variant(EncodeDate(2024, 3, 5)));
    d.SetValue("bdVLRSERV", Variant(Currency(100)));
    d.SetValue("bdCODIBGECIDNOTA", Variant(std::string("0")));
  });
  TLancamentoServicoMGR* L = m->GetDAOLancServ();
  ASSERT_EQ(L->RecordCount(), 1);
  L->First();
  EXPECT_EQ(L->CampoInteiro("BDNUMDOCINI"), 123);  // the last 15 characters of a code-10 number
  EXPECT_EQ(L->CampoInteiro("BDTIPLAN"), 1);
  EXPECT_EQ(L->CampoInteiro("BDCODTER"), 47);
  EXPECT_EQ(L->CampoInteiro("BDCODCID"), 3550308);  // "0": the participant's city

  TNF_SERV n = NotaTomada("77", "05/03/2024", Currency(200), cPrestador);
  n.wNumeroParcela = "1";
  n.wValorParcela = Currency(100);
  n.wVlrISSRet = Currency(4);
  TCLIENTES_FORNECEDORES p = Pessoa(cPrestador, "Prestador", "SP");
  m->pSetaValoresParcelamento(n, p, 0);
  n.wNumeroParcela = "2";
  m->pSetaValoresParcelamento(n, p, 0);
  const auto& wLista = m->GetListaDadosParcelamento();
  ASSERT_EQ(wLista.size(), 2u);
  EXPECT_EQ(wLista[0].first, "77|12345678000195|PRESTADOR");
  EXPECT_EQ(wLista[1].first, wLista[0].first);
  EXPECT_EQ(wLista[1].second.NumeroParcela, 2);
  EXPECT_EQ(wLista[0].second.ValorNotaSemRetencao, Currency(196));
  EXPECT_EQ(wLista[0].second.TipoLan, 0);
}

// ---- paths: the same fixture confirmed without a screen and through the review screen, again,
// and for a second company

void Confere(TConexaoBanco& c) {
  EXPECT_TRUE(LivrosConferem(c));
  EXPECT_TRUE(VinculosTemDono(c));
  const auto o = OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

// Three notes the company took: a normal one, a cancelled one and one with two installments.
std::vector<TNF_SERV> TresNotas(const std::string& prTomador) {
  TNF_SERV a = NotaTomada("801", "05/03/2024", Currency(100), cPrestador);
  a.wBaseISSQN = Currency(100);
  a.wAliqISSQN = Currency(2);
  a.wValorISSQN = Currency(2);
  TNF_SERV b = NotaTomada("802", "06/03/2024", Currency(50), cPrestador);
  b.wSitTrib = "C";
  TNF_SERV c = NotaTomada("803", "07/03/2024", Currency(300), cPrestador);
  c.wValorIRRF = Currency::Parse("4.50");
  c.wCondicao = "1";
  TNF_SERV p1, p2;
  p1.wNumeroParcela = "1";
  p2.wNumeroParcela = "2";
  p1.wValorParcela = p2.wValorParcela = Currency(150);
  p1.wDataVencParc = "07/04/2024";
  p2.wDataVencParc = "07/05/2024";
  p1.wNrDocInicial = p2.wNrDocInicial = "803";
  std::vector<TNF_SERV> w{a, b, c, p1, p2};
  for (TNF_SERV& n : w) n.wIdCliente = n.wNumeroParcela.empty() ? prTomador : std::string();
  return w;
}

enum TCaminho { pTrabalhador, pTela };

// A database of a company of the city, the test's layout manager, the review screen that confirms
// without showing itself, and the file the fake parser reads; undone at the end.
struct TCenarioCaminho {
  static constexpr const char* cAbrasf = "TImportacaoNFSeAbrasfDBMgr";
  static constexpr const char* cTela = "TfrImportacaoNFSeTreeView";
  TBancoTeste Banco;
  TRespondedorRoteiro Roteiro;
  std::unique_ptr<TInstalaRespondedor> Instala;
  std::vector<std::string> Retidas;
  std::string Arquivo;

  explicit TCenarioCaminho(int prIBGE) {
    if (prIBGE == 3106200)
      Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3106200, 'Belo Horizonte', 11, 3106200)");
    PreparaBancoNFSe(Con(), prIBGE, 10);
    LimpaRegistroNFSe();
    RegistraGerenteEstrada(cAbrasf);
    Instala = std::make_unique<TInstalaRespondedor>(Roteiro);
    TPackagesUtil::RegistraTela(cTela, ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &Retidas));
    Arquivo = Banco.Arquivo() + ".nota.xml";
    std::ofstream(Arquivo) << "<x/>";
  }
  ~TCenarioCaminho() {
    std::remove(Arquivo.c_str());
    TPackagesUtil::RemoveTela(cTela);
    RemoveGerente(cAbrasf);
  }
  TConexaoBanco& Con() { return Banco.Conexao(); }

  // Imports the fake parser's notes into the company over March 2024 by the path, then runs the
  // ledger, link and orphan checks.
  void Importa(TCaminho prCaminho, int prEmp) {
    ImportaNFSeMarco(prEmp, {Arquivo}, prCaminho == pTela, false, prCaminho == pTrabalhador);
    EXPECT_TRUE(Retidas.empty()) << Retidas.front();
    Confere(Con());
  }
};

// Imports the fixture for each company of prEmpresas in turn, by the client-file worker (confirmed
// without a screen) or through the review screen; the stored rows after each import.
std::vector<std::vector<std::string>> ExecutaCaminho(TCaminho prCaminho, const std::vector<int>& prEmpresas,
                                                     int prIBGE = 4106902,
                                                     std::vector<std::string>* prComplementos = nullptr,
                                                     const std::function<void(TConexaoBanco&)>& prPreparo = {}) {
  TCenarioCaminho wCenario(prIBGE);
  TConexaoBanco& c = wCenario.Con();
  c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Prestador', "
            "'12.345.678/0001-95', 3550308)");
  if (prPreparo) prPreparo(c);
  std::vector<std::vector<std::string>> wEtapas;
  for (int wEmp : prEmpresas) {
    RegistroNFSe().NotasDoParser = TresNotas(wEmp == 1 ? "11.222.333/0001-81" : "44.555.666/0001-99");
    RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")}};
    wCenario.Importa(prCaminho, wEmp);
    EXPECT_EQ(Linhas(c, "select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), std::vector<std::string>{"0"});
    EXPECT_EQ(Linhas(c, "select count(*) from TMP_OKA_EMP_TMOVSERITENS_TEMP"), std::vector<std::string>{"0"});
    EXPECT_EQ(Linhas(c, "select count(*) from TMP_OKA_EMP_TMOVSERPAR_TEMP"), std::vector<std::string>{"0"});
    wEtapas.push_back(Linhas(
        c, "select s.BDCODEMP, s.BDNUMDOCINI, s.BDTIPLAN, s.BDCODTER, s.BDCODSITNF, s.BDVALORNOTA, i.BDCODNAT, "
           "i.BDVLRCONTAB, i.BDVLRISSSER, (select count(*) from OKA_EMP_TMOVSERPAR p where p.BDCODEMP = s.BDCODEMP "
           "and p.BDCHAVE = s.BDCHAVE), (select sum(p.BDVALORPAR) from OKA_EMP_TMOVSERPAR p where p.BDCODEMP = "
           "s.BDCODEMP and p.BDCHAVE = s.BDCHAVE) from OKA_EMP_TMOVSER s left join OKA_EMP_TMOVSERITENS i on "
           "i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE order by s.BDCODEMP, s.BDNUMDOCINI"));
  }
  if (prComplementos)
    *prComplementos = Linhas(c, "select s.BDNUMDOCINI, b.BDCODMOD, b.BDCODTPNE, b.BDCODEXISSQN, b.BDCODREGESPT, "
                                "b.BDCODSITEX, b.BDCODMOTNRET, b.BDTIPORECISSQN, b.BDCODMOTCAN from OKA_EMP_TMOVSERBHISS b "
                                "join OKA_EMP_TMOVSER s on s.BDCODEMP = b.BDCODEMP and s.BDCHAVE = b.BDCHAVE "
                                "order by s.BDCODEMP, s.BDNUMDOCINI");
  return wEtapas;
}

const std::vector<std::string> cEmpresa1{"1|801|1|47|0|100,00|2933000|100,00|2,00|0|-",
                                         "1|802|1|47|2|50,00|2933000|50,00|0,00|0|-",
                                         "1|803|1|47|0|300,00|2933000|300,00|0,00|2|300,00"};

TEST(NFSeEstradaCaminhos, ThreeNotesConfirmedByEitherPathForTwoCompanies) {
  const auto wTrabalhador = ExecutaCaminho(pTrabalhador, {1, 2});
  ASSERT_EQ(wTrabalhador.size(), 2u);
  EXPECT_EQ(wTrabalhador[0], cEmpresa1);
  ASSERT_EQ(wTrabalhador[1].size(), 6u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(wTrabalhador[1][k], wTrabalhador[0][k]);
    EXPECT_EQ(wTrabalhador[1][k + 3].substr(1), wTrabalhador[0][k].substr(1)) << k;
  }
  EXPECT_EQ(ExecutaCaminho(pTela, {1, 2}), wTrabalhador);
}

// A company of Belo Horizonte: each new entry gets its city's complement row, staged and stored with
// it (taken notes: not exempt, withheld reason 1; the cancelled one: regime, type and reason of
// cancellation 1).
TEST(NFSeEstradaCaminhos, BeloHorizonteComplementRowsAreStoredWithTheirEntries) {
  std::vector<std::string> wBH;
  const auto w = ExecutaCaminho(pTrabalhador, {1}, 3106200, &wBH);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].size(), 3u);
  EXPECT_EQ(wBH, (std::vector<std::string>{"801|31|-|-|10|1|1|1|-", "802|31|1|1|1|1|1|0|1", "803|31|-|-|10|1|1|1|-"}));
}

// The same notes imported again, by either path: the company's entries, items, installments and
// postings stay as the first run left them (the ledger and orphan checks run after each import).
TEST(NFSeEstradaCaminhos, TheSameNotesImportedAgainLeaveTheSameRows) {
  const auto w = ExecutaCaminho(pTrabalhador, {1, 1});
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], cEmpresa1);
  EXPECT_EQ(w[1], w[0]);
  EXPECT_EQ(ExecutaCaminho(pTela, {1, 1}), w);
}

// A plan of exchange in force for company 1 only (from January 2024), whose one row zeroes the
// values of every service line, stored as the plan screen stores it.
void PlanoZeraServicosDaEmpresa1(TConexaoBanco& c) {
  c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 70, 202401, 1)");
  TComponent wDono(nullptr);
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, true, false);
  m->CommandText("select first 0 * from OKA_BASE_TPLANOACOESTROCA");
  m->Append();
  m->SetCODPLATROCA(70);
  m->SetCHAVE(1);
  m->SetTIPOLAN(tltServicos);
  m->FieldByName("BDZERARVLR").SetAsString("TRUE");
  m->AtualizaQtdFiltro();
  m->Post();
}

// The same notes for a company with a plan in force and one without, by either path: the plan's
// company gets its notes with the plan applied, the other exactly the rows it gets when no company
// has a plan; company 1 again after company 2 keeps the first run's rows.
TEST(NFSeEstradaCaminhos, APlanInForceChangesOnlyItsCompanysNotesByEitherPath) {
  const auto wSemPlano = ExecutaCaminho(pTrabalhador, {2});
  ASSERT_EQ(wSemPlano.size(), 1u);
  for (TCaminho p : {pTrabalhador, pTela}) {
    SCOPED_TRACE(p == pTrabalhador ? "without a screen" : "review screen");
    const auto w = ExecutaCaminho(p, {1, 2, 1}, 4106902, nullptr, PlanoZeraServicosDaEmpresa1);
    ASSERT_EQ(w.size(), 3u);
    ASSERT_EQ(w[0].size(), 3u);
    // Company 1: the plan zeroes each note's and line's values (the ISS and the installments stay).
    EXPECT_EQ(w[0], (std::vector<std::string>{"1|801|1|47|0|0,00|2933000|0,00|2,00|0|-",
                                              "1|802|1|47|2|0,00|2933000|0,00|0,00|0|-",
                                              "1|803|1|47|0|0,00|2933000|0,00|0,00|2|300,00"}));
    ASSERT_EQ(w[1].size(), 6u);
    EXPECT_EQ(std::vector<std::string>(w[1].begin(), w[1].begin() + 3), w[0]);
    EXPECT_EQ(std::vector<std::string>(w[1].begin() + 3, w[1].end()), wSemPlano[0]);
    EXPECT_EQ(w[2], w[1]);
  }
}

// The participants the notes of two companies name, confirmed by either path, company 1 twice: one
// stored with other data than the note's (it keeps its own), one of two stored rows of a document
// chosen by its state registration, a new one named by two notes of a run (registered once, then
// found by the other runs), one abroad stored without a document and found by its name; months'
// rows stored for some of them and for one the notes do not name; and, as an office's registry
// does, many other participants with their months' rows. Per run: the entries' numbers and
// participants, and the registry (the others aside); in prMeses (when given) the months' rows (the
// others aside) and the rows of the registry's two tables the run read by walking them.
std::vector<std::vector<std::string>> ParticipantesPorCaminho(TCaminho prCaminho,
                                                              std::vector<std::vector<std::string>>* prMeses = nullptr) {
  constexpr const char* cOutrosDados = "77.788.899/0001-83";
  constexpr const char* cDuasFiliais = "22.211.100/0001-08";
  constexpr const char* cNovo = "33.344.455/0001-83";
  constexpr const char* cExterior = "Foreign Services Ltd";
  TCenarioCaminho wCenario(4106902);
  TConexaoBanco& c = wCenario.Con();
  for (const char* i : {"(47, 'Prestador', '12.345.678/0001-95', NULL)", "(70, 'Nome Antigo', '77.788.899/0001-83', NULL)",
                        "(80, 'Filial Um', '22.211.100/0001-08', '111')", "(81, 'Filial Dois', '22.211.100/0001-08', '222')",
                        "(90, 'Foreign Services Ltd', NULL, NULL)"})
    c.ExecSQL(std::string("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER) VALUES ") + i);
  for (const char* i : {"(45, 202401, '12.345.678/0001-90', 'Prestador')", "(47, 202312, '12.345.678/0001-95', 'Prestador')",
                        "(47, 202402, '12.345.678/0001-95', 'Prestador')", "(70, 202401, '77.788.899/0001-83', 'Nome Antigo')",
                        "(90, 202401, NULL, 'Foreign Services Ltd')"})
    c.ExecSQL(std::string("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDCGCTER, BDNOMETER) VALUES ") + i);
  c.ExecSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN INSERT INTO TTERCEIRO (BDCODTER, "
            "BDNOMETER, BDCGCTER) VALUES (100000 + :I, 'Outro', LPAD(CAST(900000000 + :I AS VARCHAR(14)), 14, '0')); "
            "INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (100000 + :I, 202401, 'Outro'); "
            "I = I + 1; END END");
  auto wLidasEmSequencia = [&c] {
    return c.ValorSQL("SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS), 0) FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R ON "
                      "R.MON$STAT_ID = T.MON$RECORD_STAT_ID JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
                      "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME IN ('TTERCEIRO', "
                      "'TTERCEIRO_REF')")
        .AsInt64Def();
  };
  std::vector<std::vector<std::string>> wEtapas;
  for (int wEmp : {1, 2, 1}) {
    std::vector<TNF_SERV> wNotas;
    int wNumero = 701;
    for (const char* d : {cPrestador, cOutrosDados, cDuasFiliais, cNovo, cNovo, cExterior}) {
      wNotas.push_back(NotaTomada(std::to_string(wNumero++), "05/03/2024", Currency(100), d));
      wNotas.back().wIdCliente = wEmp == 1 ? "11.222.333/0001-81" : "44.555.666/0001-99";
    }
    TCLIENTES_FORNECEDORES wFilial = Pessoa(cDuasFiliais, "Filial", "SP");
    wFilial.bdIE = "222";
    RegistroNFSe().NotasDoParser = wNotas;
    RegistroNFSe().PessoasDoParser = {{cPrestador, Pessoa(cPrestador, "Prestador", "SP")},
                                      {cOutrosDados, Pessoa(cOutrosDados, "Nome Novo", "PR")},
                                      {cDuasFiliais, wFilial},
                                      {cNovo, Pessoa(cNovo, "Prestador Novo", "SP")},
                                      {cExterior, Pessoa("", cExterior, "EX")}};
    const long long wAntes = wLidasEmSequencia();
    wCenario.Importa(prCaminho, wEmp);
    const long long wLidas = wLidasEmSequencia() - wAntes;
    std::vector<std::string> w =
        Linhas(c, "select s.BDCODEMP, s.BDNUMDOCINI, s.BDCODTER from OKA_EMP_TMOVSER s order by s.BDCODEMP, s.BDNUMDOCINI");
    for (const std::string& t : Linhas(c, "select BDCODTER, BDNOMETER, BDCGCTER, BDIETER from TTERCEIRO where BDNOMETER "
                                          "<> 'Outro' order by BDCODTER"))
      w.push_back(t);
    wEtapas.push_back(w);
    if (prMeses) {
      prMeses->push_back(Linhas(c, "select BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER from TTERCEIRO_REF where BDNOMETER "
                                   "<> 'Outro' order by BDCODTER, BDREFEMP"));
      prMeses->back().push_back("lidas em sequência: " + std::to_string(wLidas));
    }
  }
  return wEtapas;
}

TEST(NFSeEstradaCaminhos, ParticipantsAreFoundByTheirStoredRowsAndRegisteredOnceByEitherPath) {
  const auto w = ParticipantesPorCaminho(pTrabalhador);
  ASSERT_EQ(w.size(), 3u);
  // The one participant the runs registered: the notes 704 and 705 of each company name it.
  ASSERT_EQ(w[0].size(), 6u + 7u) << ::testing::PrintToString(w[0]);
  const std::string wNovo = w[0][3].substr(w[0][3].rfind('|') + 1);
  EXPECT_GT(std::stoi(wNovo), 90);
  const std::vector<std::string> wEntradas{"1|701|47", "1|702|70", "1|703|81", "1|704|" + wNovo, "1|705|" + wNovo, "1|706|90"};
  EXPECT_EQ(std::vector<std::string>(w[0].begin(), w[0].begin() + 6), wEntradas);
  const std::vector<std::string> wRegistro{"45|Prestador|12.345.678/0001-90|-", "47|Prestador|12.345.678/0001-95|-", "70|Nome Antigo|77.788.899/0001-83|-",
                                           "80|Filial Um|22.211.100/0001-08|111", "81|Filial Dois|22.211.100/0001-08|222",
                                           "90|Foreign Services Ltd|-|-", wNovo + "|Prestador Novo|33.344.455/0001-83|ISENTO"};
  EXPECT_EQ(std::vector<std::string>(w[0].begin() + 6, w[0].end()), wRegistro);
  ASSERT_EQ(w[1].size(), 12u + 7u) << ::testing::PrintToString(w[1]);
  // Company 2 finds the same participants, the one company 1's run registered too; company 1's
  // notes imported again leave its entries and the registry as they were.
  std::vector<std::string> wSegunda = wEntradas;
  for (const std::string& e : wEntradas) wSegunda.push_back("2" + e.substr(1));
  wSegunda.insert(wSegunda.end(), wRegistro.begin(), wRegistro.end());
  EXPECT_EQ(w[1], wSegunda);
  EXPECT_EQ(w[2], w[1]);
  EXPECT_EQ(ParticipantesPorCaminho(pTela), w);
}

// The months' rows of the registry after each run: the stored ones as they were (those of the
// participants the notes name and of one they do not), and one row for the participant the first
// run registered (of the run's current month), by either path; no run walks the registry's tables (those of the notes are read
// through the document's index, those abroad without a document included).
TEST(NFSeEstradaCaminhos, StoredMonthsRowsOfParticipantsStayAndTheNewOneGetsOne) {
  std::vector<std::vector<std::string>> wMeses;
  const auto w = ParticipantesPorCaminho(pTrabalhador, &wMeses);
  ASSERT_EQ(w.size(), 3u);
  ASSERT_EQ(wMeses.size(), 3u);
  const std::string wNovo = w[0][3].substr(w[0][3].rfind('|') + 1);
  const std::vector<std::string> wEsperado{"45|202401|Prestador|12.345.678/0001-90", "47|202312|Prestador|12.345.678/0001-95",
                                           "47|202402|Prestador|12.345.678/0001-95", "70|202401|Nome Antigo|77.788.899/0001-83",
                                           "90|202401|Foreign Services Ltd|-", wNovo + "|" + std::to_string(TAmbiente::GetReferenciaAtual()) +
                                               "|Prestador Novo|33.344.455/0001-83",
                                           "lidas em sequência: 0"};
  EXPECT_EQ(wMeses[0], wEsperado);
  EXPECT_EQ(wMeses[1], wMeses[0]);
  EXPECT_EQ(wMeses[2], wMeses[0]);
  std::vector<std::vector<std::string>> wMesesTela;
  EXPECT_EQ(ParticipantesPorCaminho(pTela, &wMesesTela), w);
  EXPECT_EQ(wMesesTela, wMeses);
}

}  // namespace ImportacaoNFSeLancamentoTest_

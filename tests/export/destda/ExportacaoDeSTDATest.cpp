// The DeSTDA export over entries and exits saved through their managers for three companies (São
// Paulo, Minas Gerais, Rio de Janeiro), each with its parameters, partner and accountant: one file
// per company and month with the company's own amounts only, the same bytes a second time, a month
// before the company's parameters listed and skipped, the report mode, the ICMS sharing only when
// asked, the closing message over the whole run. Every file passes the layout's structural check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/uUtil_YK.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "export/destda/uExportacaoDeSTDADBMGR.h"
#include "export/destda/uOKA_INT_TDESTDADBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaSedifSn.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::destda {
namespace ExportacaoDeSTDATest_ {

namespace fs = std::filesystem;
using TCampos = std::vector<std::pair<std::string, Variant>>;

struct TDialogosDeSTDA : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosDeSTDA() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosDeSTDA() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

struct TItemDeSTDA {
  int Natureza;
  const char* Valor;
  const char* ST = "0";
};

class ExportacaoDeSTDA : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  fs::path FPasta;
  int FChave = 0;
  TDialogosDeSTDA FDialogos;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int UF(const char* prSigla) {
    TTextoSQL w("select BDCODUF from TUF where BDSIGLAUF = ");
    w.Literal(prSigla);
    return static_cast<int>(Con().ValorSQL(w.Texto()).AsInt64());
  }
  // A row of prTabela appended and posted through its data-access object.
  void Grava(const std::string& prTabela, const TCampos& prCampos) {
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tb" + prTabela, prTabela, 0, tpTable, "");
    d->CommandText("select * from " + prTabela + " where 1 = 0");
    d->Append();
    for (const auto& [c, v] : prCampos) d->FieldByName(c).SetAsVariant(v);
    d->Post();
  }
  // A document of company prEmp saved through its managers on day prDia of prRef; answers its key.
  int Nota(bool prSaida, int prEmp, int prRef, int prParticipante, const std::vector<TItemDeSTDA>& prItens,
           int prDia = 5) {
    const int wChave = ++FChave;
    TLancamentoPadraoMGR* H = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(FDono.get(), true))
                                      : TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmp);
    H->FN("BDCHAVE").SetAsInteger(wChave);
    H->FN("BDCODTER").SetAsInteger(prParticipante);
    H->FN("BDNUMDOCINI").SetAsInteger(1000 + wChave);
    H->FN("BDNUMDOCFIM").SetAsInteger(1000 + wChave);
    H->FN("BDMODELO").SetAsInteger(55);
    H->FN("BDREFLAN").SetAsInteger(prRef);
    const TDateTime wData = EncodeDate(prRef / 100, prRef % 100, prDia);
    H->FN("BDDATAEMISSAO").SetAsDateTime(wData);
    if (!prSaida) H->FN("BDDATAENTRADAENT").SetAsDateTime(wData);
    if (prSaida) H->FN("BDEMITENTE").SetAsInteger(0);
    H->Post();
    TDAOFactory* I = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(H, true))
                             : TLancamentoItemEntradaMGR::CreateMgr(H, true);
    TTextoSQL s("select * from ");
    s.Identificador(prSaida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS") << " where BDCODEMP = " << prEmp
                                                                              << " and BDCHAVE = " << wChave;
    I->CommandText(s.Texto());
    int wOrdem = 0;
    for (const TItemDeSTDA& i : prItens) {
      I->Append();
      I->FN("BDCODEMP").SetAsInteger(prEmp);
      I->FN("BDCHAVE").SetAsInteger(wChave);
      I->FN("BDORDEM").SetAsInteger(++wOrdem);
      I->FN("BDCODNAT").SetAsInteger(i.Natureza);
      I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(i.Valor));
      I->FN("BDVLRST").SetAsCurrency(Currency::Parse(i.ST));
      I->Post();
    }
    return wChave;
  }
  // The rate differential of item prOrdem of an entry.
  void Difal(int prEmp, int prChave, int prOrdem, double prValor) {
    Grava("OKA_EMP_TMOVENTDIFALIQ", {{"BDCODEMP", prEmp}, {"BDCHAVE", prChave}, {"BDORDEM", prOrdem},
                                     {"BDORDEMDIFALIQ", 1}, {"BDBCDIFENTALIQ", prValor * 10}, {"BDVLRDIFENTALIQ", prValor}});
  }
  // The company's DeSTDA parameters from prRef, as the configuration screen saves them.
  void Parametros(int prEmp, int prRef) {
    std::unique_ptr<TOKA_INT_TDESTDAMGR> m(TOKA_INT_TDESTDAMGR::CreateMgr(nullptr, true));
    m->getConsulta(prEmp);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCODIGO(prRef);
    m->SetREFERENCIA(prRef);
    m->SetEXIGESCRIISS(2);
    m->SetEXIGESCRIICMS(1);
    m->SetESCRICONT(6);
    m->SetOPEICMS("TRUE");
    m->SetOPESTICMS("TRUE");
    m->Post();
  }
  void Empresa(int prCod, int prCidade, const char* prCNPJ, const char* prIE) {
    TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDENDEMP, BDNUMEMP, "
                "BDBAIEMP, BDCEPEMP, BDDDDEMP, BDFONEEMP, BDEMAILEMP, BDCODCONTYK, BDDESCCARTEMP) values (");
    w << prCod << ", ";
    w.Literal("Comércio de Peças " + std::to_string(prCod) + " Ltda");
    w << ", ";
    w.Literal(prCNPJ);
    w << ", ";
    w.Literal(prIE);
    w << ", " << prCidade << ", 'Rua das Flores', '100', 'Centro', '01001-000', 11, '3222-1234', "
                            "'fiscal@pecas.com.br', 1, '35212345678')";
    SQL(w.Texto());
    SQL("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (" + std::to_string(prCod) +
        ", 1, '529.982.247-25')");
    SQL("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDQUALISPEDSOC) "
        "values (" + std::to_string(prCod) + ", 1, 201801, 'João da Silva', 'TRUE', 205)");
  }
  void SetUp() override {
    char m[] = "/tmp/destdateste.XXXXXX";
    FPasta = mkdtemp(m);
    const struct {
      int Cod;
      const char* Nome;
      const char* UF;
    } cCidades[] = {{3550308, "São Paulo", "SP"}, {3106200, "Belo Horizonte", "MG"}, {3304557, "Rio de Janeiro", "RJ"},
                    {2927408, "Salvador", "BA"}};
    for (const auto& c : cCidades) {
      TTextoSQL w("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (");
      w << c.Cod << ", ";
      w.Literal(c.Nome);
      w << ", " << UF(c.UF) << ", " << c.Cod << ") matching (BDCODCID)";
      SQL(w.Texto());
    }
    SQL("insert into TESCRITORIO (BDCODESC, BDNOMEESC, BDCNPJESC) values (1, 'Escritório Contábil', "
        "'11.444.777/0001-61')");
    SQL("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDCPFCONT, BDCRCCONT, BDCODESC, BDCEPCONT, BDENDCONT, "
        "BDNUMEROCONT, BDBAIRROCONT, BDDDDCONT, BDFONECONT, BDEMAILCONT, BDCODCID, BDQUALIFICACAOSOC) values (1, "
        "'Maria Contadora', '111.444.777-35', 'SP-123456/O-7', 1, '01001-000', 'Rua B', '10', 'Centro', 11, "
        "'3333-4444', 'maria@contab.com.br', 3550308, 900)");
    Empresa(11, 3550308, "11.222.333/0001-81", "110.042.490.114");
    Empresa(12, 3106200, "22.333.444/0001-90", "0623079040081");
    Empresa(13, 3304557, "33.444.555/0001-81", "12.345.67-8");
    // Company 11 is a substitute in Rio de Janeiro.
    Grava("OKA_EMP_TCONSUB", {{"BDCODEMP", 11}, {"BDCODUFCONSUB", UF("RJ")}, {"BDIECONSUB", std::string("99.123.45-6")}});
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (501, 'Fornecedor MG', "
        "'55.666.777/0001-63', '0623079040081', 3106200)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (502, 'Cliente RJ', "
        "'33.444.555/0001-81', '12.345.67-8', 3304557)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (503, 'Consumidor BA', "
        "'444.555.666-70', 'ISENTO', 2927408)");
    for (int e : {11, 12}) Parametros(e, 202401);
    Parametros(13, 202404);
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    std::error_code e;
    fs::remove_all(FPasta, e);
  }
  // Company 11's months: March with purchases carrying rate differentials (2.556 and 2.551, and
  // 2.102 that the declaration leaves out), a sale with ST to Rio de Janeiro, a sale to a consumer
  // in Bahia with the sharing of its ICMS; April with one differential. Company 12 has its own
  // purchase with a differential and ICMS withheld in March.
  void Movimento() {
    const int a = Nota(false, 11, 202403, 501, {{2556000, "1000.00"}, {2551000, "500.00"}, {2102000, "2000.00"}});
    Difal(11, a, 1, 100.00);
    Difal(11, a, 2, 50.00);
    Difal(11, a, 3, 70.00);
    Nota(true, 11, 202403, 502, {{6403000, "3000.00", "1234.56"}});
    const int v = Nota(true, 11, 202403, 503, {{6108000, "1500.00"}});
    Grava("OKA_EMP_TC100SAI", {{"BDCODEMP", 11}, {"BDCHAVE", v}, {"BDVLRICMS_UF_DEST", Currency::Parse("75.00")},
                               {"BDVLRICMS_UF_REM", Currency(0)}});
    const int b = Nota(false, 11, 202404, 501, {{2556000, "1200.00"}});
    Difal(11, b, 1, 120.00);
    const int c = Nota(false, 12, 202403, 501, {{2556000, "9000.00"}});
    Difal(12, c, 1, 900.00);
    Con().ExecSQL("update OKA_EMP_TMOVENTITENS set BDICMSRETENT = 45 where BDCODEMP = 12 and BDCHAVE = " +
                  std::to_string(c));
  }

  struct TExecucao {
    std::vector<std::string> Arquivos;
    std::vector<std::string> Mensagens;
    std::vector<std::string> Lista;
  };
  TExecucao Exporta(const std::vector<int>& prEmpresas, const char* prIni, const char* prFim, bool prDifal = true,
                    TExportacaoDeSTDADBMGR** prManter = nullptr, bool prInternas = false) {
    TComponent* wTela = new TComponent(FDono.get());
    auto* e = new TEdit_Codigo_Search_KVT(wTela);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(prEmpresas);
    auto* i = new TEdit_Date_Padrao_KVT(wTela);
    i->SetText(prIni);
    auto* f = new TEdit_Date_Padrao_KVT(wTela);
    f->SetText(prFim);
    auto* p = new TEdit(wTela);
    p->SetText(FPasta.string());
    // The screen's lists, filled with their captions.
    auto* fin = new TComboBox(wTela);
    for (int16_t k = 0; k < 2; ++k) fin->AddItem(TPreencheCombosYK::GetDescTipoFinalidadeArquivoDeSTDA(k), nullptr);
    fin->SetItemIndex(0);
    auto* ind = new TComboBox(wTela);
    for (int16_t k = 0; k < 5; ++k) ind->AddItem(TPreencheCombosYK::GetDescTipoIndicadorConteudoDeSTDA(k), nullptr);
    ind->SetItemIndex(2);
    auto* dif = new TCheckBox(wTela);
    dif->SetChecked(prDifal);
    auto* internas = new TCheckBox(wTela);
    internas->SetChecked(prInternas);
    auto* lista = new TInconsistencias_KVT(wTela);
    auto* x = TExportacaoDeSTDADBMGR::CreateMgr(wTela);
    x->SetOpInterna(internas);
    x->SetCodEmp(e);
    x->SetDataIni(i);
    x->SetDataFim(f);
    x->SetArquivo(p);
    x->SetFinalidade(fin);
    x->SetIndConteudo(ind);
    x->SetExpDifal(dif);
    x->SetInconsistencia(lista);
    if (prManter) {
      x->SetIsRelatorio(true);
      *prManter = x;
    }
    FDialogos.Mensagens.clear();
    x->Execute();
    TExecucao w;
    w.Mensagens = FDialogos.Mensagens;
    for (const std::string& a : x->GetArquivosGravados()) w.Arquivos.push_back(fs::path(a).filename().string());
    for (const std::string& l : lista->LinhasExibicao()) w.Lista.push_back(l);
    return w;
  }
  std::string Bytes(const std::string& prNome) {
    std::ifstream f(FPasta / prNome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::vector<std::string> Linhas(const std::string& prNome) {
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasSedifSn(Bytes(prNome))) w.push_back(Win1252ToUtf8(l));
    return w;
  }
  static std::vector<std::string> Registros(const std::vector<std::string>& prLinhas, const std::string& prReg) {
    std::vector<std::string> w;
    for (const std::string& l : prLinhas)
      if (l.compare(0, prReg.size() + 2, "|" + prReg + "|") == 0) w.push_back(l);
    return w;
  }
};

TEST_F(ExportacaoDeSTDA, UmArquivoPorEmpresaEMesComOsValoresDaEmpresaEOsMesmosBytesNaSegunda) {
  Movimento();
  const TExecucao r = Exporta({11, 12, 13}, "01/03/2024", "30/04/2024");
  // Company 13 is configured from April on: March is listed and skipped.
  EXPECT_EQ(r.Arquivos, (std::vector<std::string>{"DeSTDA000011_202403.TXT", "DeSTDA000011_202404.TXT",
                                                  "DeSTDA000012_202403.TXT", "DeSTDA000012_202404.TXT",
                                                  "DeSTDA000013_202404.TXT"}));
  EXPECT_EQ(r.Mensagens, std::vector<std::string>{"Arquivo(s) exportado(s) com sucesso!"});
  ASSERT_FALSE(r.Lista.empty());
  EXPECT_NE(r.Lista[0].find("Empresa 13 - "), std::string::npos) << r.Lista[0];
  EXPECT_NE(r.Lista[0].find("A empresa 13 não possui configuração de exportação DeSTDA."), std::string::npos);
  for (const std::string& a : r.Arquivos)
    EXPECT_EQ(teste::ProblemasEstruturaSedifSn(Bytes(a)), std::vector<std::string>{}) << a;

  const auto m = Linhas("DeSTDA000011_202403.TXT");
  EXPECT_EQ(Registros(m, "0000").at(0),
            "|0000|LFPD|01032024|31032024|Comércio de Peças 11 Ltda|11222333000181|SP|110042490114|3550308||||2000|0|30|"
            "Brasil|Comércio de Peças 11 Ltda|35212345678|||");
  EXPECT_EQ(Registros(m, "0002"), std::vector<std::string>{"|0002|RJ|99123456|"});
  EXPECT_EQ(Registros(m, "0005").at(0),
            "|0005|João da Silva|205|52998224725|01001000|Rua das Flores|100||Centro|01001000||1132221234||"
            "fiscal@pecas.com.br|");
  EXPECT_EQ(Registros(m, "0030").at(0), "|0030|1|7|9|1||||||||||||||");
  EXPECT_EQ(Registros(m, "0100").at(0),
            "|0100|Maria Contadora|900|11444777000161|11144477735|SP123456O7|01001000|Rua B|10||Centro|SP|3550308|"
            "01001000||1133334444||maria@contab.com.br|");
  EXPECT_EQ(Registros(m, "G605"),
            (std::vector<std::string>{"|G605|0|||50,00|", "|G605|1|||100,00|", "|G605|2|||0,00|", "|G605|3|||0,00|"}));
  EXPECT_EQ(Registros(m, "G600").at(0), "|G600|||150,00|");
  EXPECT_EQ(Registros(m, "G610").at(0), "|G610|75,00||75,00|");
  EXPECT_EQ(Registros(m, "G615"), std::vector<std::string>{"|G615|BA|75,00||75,00|"});
  EXPECT_EQ(Registros(m, "G625"),
            (std::vector<std::string>{"|G625|RJ|0|||1234,56|", "|G625|RJ|1|||0,00|", "|G625|RJ|2|||0,00|",
                                      "|G625|RJ|3|||0,00|", "|G625|SP|0|||0,00|", "|G625|SP|1|||0,00|",
                                      "|G625|SP|2|||0,00|", "|G625|SP|3|||0,00|"}));
  EXPECT_EQ(Registros(m, "G020").at(0), "|G020|2|01032024|31032024|");
  // Company 12's file holds only its own purchase; of Minas Gerais, its ICMS withheld is anticipation
  // with ST.
  const auto n = Linhas("DeSTDA000012_202403.TXT");
  EXPECT_EQ(Registros(n, "G605"),
            (std::vector<std::string>{"|G605|0|||0,00|", "|G605|1|||900,00|", "|G605|2|||45,00|", "|G605|3|||0,00|"}));
  EXPECT_TRUE(Registros(n, "G615").empty());
  // April of company 12: no movement.
  const auto o = Linhas("DeSTDA000012_202404.TXT");
  EXPECT_EQ(Registros(o, "G001").at(0), "|G001|1|");
  EXPECT_EQ(Registros(o, "0001").at(0), "|0001|1|");

  std::vector<std::string> wAntes;
  for (const std::string& a : r.Arquivos) wAntes.push_back(Bytes(a));
  const TExecucao s = Exporta({11, 12, 13}, "01/03/2024", "30/04/2024");
  ASSERT_EQ(s.Arquivos, r.Arquivos);
  for (size_t i = 0; i < r.Arquivos.size(); ++i) EXPECT_EQ(Bytes(r.Arquivos[i]), wAntes[i]) << r.Arquivos[i];
}

TEST_F(ExportacaoDeSTDA, UltimoMesSemConfiguracaoNaoApagaOsArquivosGravados) {
  Movimento();
  // Company 13's parameters start after the range: alone, it is listed with a title naming no
  // company, and nothing is written.
  SQL("update OKA_INT_TDESTDA set BDREFERENCIA = 202405 where BDCODEMP = 13");
  const TExecucao r = Exporta({13}, "01/03/2024", "31/03/2024");
  EXPECT_TRUE(r.Arquivos.empty());
  EXPECT_EQ(r.Mensagens, std::vector<std::string>{"Arquivo vazio!"});
  ASSERT_EQ(r.Lista.size(), 1u);
  EXPECT_NE(r.Lista[0].find("Empresa:  Sem configuração DeSTDA"), std::string::npos) << r.Lista[0];
  // Company 11's file written, then company 13's month, the run's last, unconfigured: the run's
  // files decide the message.
  const TExecucao s = Exporta({13, 11}, "01/03/2024", "31/03/2024");
  EXPECT_EQ(s.Arquivos, std::vector<std::string>{"DeSTDA000011_202403.TXT"});
  EXPECT_EQ(s.Mensagens, std::vector<std::string>{"Arquivo(s) exportado(s) com sucesso!"});
}

TEST_F(ExportacaoDeSTDA, SemPartilhaPedidaNaoHaG610NemG615) {
  Movimento();
  const TExecucao r = Exporta({11}, "01/03/2024", "31/03/2024", false);
  ASSERT_EQ(r.Arquivos, std::vector<std::string>{"DeSTDA000011_202403.TXT"});
  const auto m = Linhas(r.Arquivos[0]);
  EXPECT_TRUE(Registros(m, "G610").empty());
  EXPECT_TRUE(Registros(m, "G615").empty());
  EXPECT_EQ(teste::ProblemasEstruturaSedifSn(Bytes(r.Arquivos[0])), std::vector<std::string>{});
}

TEST_F(ExportacaoDeSTDA, SaidasInternasComSTSoQuandoPedidas) {
  SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (504, 'Cliente SP', "
      "'22.333.444/0001-90', '111.222.333.444', 3550308)");
  Nota(true, 11, 202403, 504, {{5403000, "800.00", "40.00"}});
  for (bool wInternas : {false, true}) {
    const TExecucao r = Exporta({11}, "01/03/2024", "31/03/2024", false, nullptr, wInternas);
    ASSERT_EQ(r.Arquivos, std::vector<std::string>{"DeSTDA000011_202403.TXT"});
    const auto m = Linhas(r.Arquivos[0]);
    EXPECT_EQ(Registros(m, "G625").at(4), wInternas ? "|G625|SP|0|||40,00|" : "|G625|SP|0|||0,00|");
    EXPECT_EQ(teste::ProblemasEstruturaSedifSn(Bytes(r.Arquivos[0])), std::vector<std::string>{});
  }
}

TEST_F(ExportacaoDeSTDA, RelatorioSemArquivoComUmaLinhaPorEmpresaEMes) {
  Movimento();
  TExportacaoDeSTDADBMGR* x = nullptr;
  const TExecucao r = Exporta({11, 12}, "01/03/2024", "30/04/2024", true, &x);
  EXPECT_TRUE(r.Arquivos.empty());
  EXPECT_TRUE(r.Mensagens.empty());
  EXPECT_TRUE(fs::is_empty(FPasta));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetCdsEmpresa()->RecordCount(), 4);
  ASSERT_TRUE(x->GetCdsEmpresa()->Locate("bdCODEMP;bdPERIODO", {Variant(11), Variant(std::string("202403"))}));
  EXPECT_EQ(x->GetCdsEmpresa()->AsCurrency("bdDIFAENT_TOTAL_DECL"), Currency::Parse("150.00"));
  EXPECT_EQ(x->GetCdsEmpresa()->AsCurrency("bdPARTILHA_TOTAL_NF"), Currency::Parse("75.00"));
  ASSERT_TRUE(x->GetCdsBDICMSST()->Locate("bdCODEMP;bdPERIODO", {Variant(11), Variant(std::string("202403"))}));
  EXPECT_EQ(x->GetCdsBDICMSST()->AsCurrency("bdTOTAL_NF"), Currency::Parse("1234.56"));
}

TEST_F(ExportacaoDeSTDA, TresEmpresasDoisMesesSeisArquivos) {
  Movimento();
  SQL("update OKA_INT_TDESTDA set BDREFERENCIA = 202401 where BDCODEMP = 13");
  const TExecucao r = Exporta({13, 12, 11}, "01/03/2024", "30/04/2024");
  EXPECT_EQ(r.Arquivos, (std::vector<std::string>{"DeSTDA000011_202403.TXT", "DeSTDA000011_202404.TXT",
                                                  "DeSTDA000012_202403.TXT", "DeSTDA000012_202404.TXT",
                                                  "DeSTDA000013_202403.TXT", "DeSTDA000013_202404.TXT"}));
  EXPECT_TRUE(r.Lista.empty()) << r.Lista.front();
}

TEST_F(ExportacaoDeSTDA, SemSocioResponsavelEFaltasDoContadorListadasEOArquivoGravado) {
  SQL("update EMPRESAS_TSOC_REF set BDRESPONSAVELSOC = 'FALSE' where BDCODEMP = 12");
  SQL("update TCONTADOR_PADRAO set BDQUALIFICACAOSOC = null");
  const TExecucao r = Exporta({12}, "01/03/2024", "31/03/2024");
  EXPECT_EQ(r.Arquivos, std::vector<std::string>{"DeSTDA000012_202403.TXT"});
  bool wSocio = false, wContador = false;
  for (const std::string& l : r.Lista) {
    wSocio = wSocio || l.find("não possui sócio responsável cadastrado") != std::string::npos;
    wContador = wContador ||
                l.find("Empresa 12 - 03/2024: 0100;A;11.444.777/0001-61|111.444.777-35;Campo qualificação da DeSTDA não "
                       "esta preenchido.") != std::string::npos;
  }
  EXPECT_TRUE(wSocio);
  EXPECT_TRUE(wContador);
  EXPECT_EQ(teste::ProblemasEstruturaSedifSn(Bytes(r.Arquivos[0])), std::vector<std::string>{});
}

}  // namespace ExportacaoDeSTDATest_
}  // namespace escrita::destda

// The DCTF export over DARF guides saved through the data-access layer: one file per matrix with
// its branch's guides consolidated, another company's guides never in it, a second run writing the
// same bytes, the quarter's quotas, a matrix without debts, the responsible-partner check, the stored
// parameters by reference, and a failed parameter store that writes no file. Every file passes the
// file's structural check.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/uUtil_YK.h"
#include "export/federal/uExportacaoDctfDBMGR.h"
#include "export/federal/uOKA_INT_TDACONDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaDctf.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportacaoDctfTest_ {

namespace fs = std::filesystem;
using TCampos = std::vector<std::pair<std::string, Variant>>;

struct TDialogosDctf : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosDctf() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosDctf() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

class ExportacaoDctf : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  fs::path FPasta;
  int FChave = 0;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // A row of prTabela appended and posted through its data-access object.
  void Grava(const std::string& prTabela, const TCampos& prCampos) {
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tb" + prTabela, prTabela, 0, tpTable, "");
    d->CommandText("select * from " + prTabela + " where 1 = 0");
    d->Append();
    for (const auto& [c, v] : prCampos) d->FieldByName(c).SetAsVariant(v);
    d->Post();
  }
  // A DARF guide of company prEmp, tax prImp, reference prRef and value prValor (period code
  // prPeriodo, quota prQuota), paid in full on prPago when given.
  int Darf(int prEmp, int prImp, int prCodRec, int prRef, const char* prValor, int prPeriodo, int prQuota = 0,
           TDateTime prPago = TDateTime()) {
    const int k = ++FChave;
    const Currency v = Currency::Parse(prValor);
    Grava("TDARFPADRAO", {{"BDCODEMP", prEmp},
                          {"BDCHAVEDARF", k},
                          {"BDCODIMP", prImp},
                          {"BDCODREC", prCodRec},
                          {"BDREFERENCIA", prRef},
                          {"BDCODPERIODO", prPeriodo},
                          {"BDQUOTA", prQuota},
                          {"BDPERIODO", EndOfTheMonth(EncodeDate(prRef / 100, prRef % 100, 1))},
                          // quotas fall due month after month
                          {"BDDATAVCTO", IncMonth(EncodeDate(prRef / 100, prRef % 100, 25), prQuota)},
                          {"BDVALOR", v},
                          {"BDVLRIMPORIGINAL", v},
                          {"BDTOTAL", v},
                          {"BDMULTA", Currency(0)},
                          {"BDJUROS", Currency(0)},
                          {"BDNUMREFDOC", std::string("")}});
    if (!prPago.IsEmpty())
      Grava("TDARFGERPGTO", {{"BDCODEMP", prEmp}, {"BDCHAVEDARF", k}, {"BDORDEM", 1}, {"BDDATAPGTO", prPago},
                             {"BDVALORPGTO", v}});
    return k;
  }
  void Empresa(int prCod, int prMatriz, const std::string& prCNPJ) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODUF, BDCODCID, BDLOGREMP, BDENDEMP, "
         "BDNUMEMP, BDBAIEMP, BDCEPEMP, BDDDDEMP, BDFONEEMP, BDEMAILEMP, BDCODCONTYK) values (" +
         std::to_string(prCod) + ", 'Alfa Comércio de Peças Ltda " + std::to_string(prCod) + "', '" + prCNPJ + "', " +
         (prMatriz ? std::to_string(prMatriz) : std::string("null")) +
         ", 24, 4205407, 'Rua', 'das Flores', '100', 'Centro', '88010-000', 48, '(48) 3222-1234', "
         "'fiscal@alfa.com.br', 1)");
  }
  void Socio(int prEmp, int prSoc, const std::string& prCPF) {
    Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (" + std::to_string(prEmp) + ", " +
         std::to_string(prSoc) + ", '" + prCPF + "')");
    Exec("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDDDDSOC, "
         "BDTELRESSOC) values (" + std::to_string(prEmp) + ", " + std::to_string(prSoc) +
         ", 201801, 'João da Silva', 'TRUE', 48, '99999-0000')");
  }
  void SetUp() override {
    char m[] = "/tmp/dctfteste.XXXXXX";
    FPasta = mkdtemp(m);
    Exec("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (4205407, 'Florianópolis', 24, "
         "4205407) matching (BDCODCID)");
    Exec("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDCPFCONT, BDCRCCONT, BDDDDCONT, BDFONECONT, BDEMAILCONT, "
         "BDCODCID) values (1, 'Maria Contadora', '111.444.777-35', 'SC-012345/O-6', 48, '3333-4444', "
         "'maria@contab.com.br', 4205407)");
    // Taxes, revenue codes, their types and variations, as the office's registries hold them.
    Exec("insert into TTIPOIMPOSTO (BDCODTIPIMP, BDDESCTIPIMP, BDEXP, BDORDEMEXPMIT) values (1, 'IRPJ', '01', 1)");
    Exec("insert into TTIPOIMPOSTO (BDCODTIPIMP, BDDESCTIPIMP, BDEXP, BDORDEMEXPMIT) values (6, 'PIS', '06', 6)");
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDTIPOIMPOSTO) values (2089, 'IRPJ presumido', '2089', 1)");
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDTIPOIMPOSTO) values (8109, 'PIS cumulativo', '8109', 6)");
    Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDVARIACAO, BDPERAPURACAO) values (1, 'IRPJ', 1, "
         "'01', 8)");
    Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDVARIACAO, BDPERAPURACAO) values (2, 'PIS', 1, "
         "'02', 6)");
    Exec("insert into TVARIACAO_RECEITA (BDCODREC, BDVARIACAO) values (2089, '01')");
    Exec("insert into TVARIACAO_RECEITA (BDCODREC, BDVARIACAO) values (8109, '02')");
    Empresa(12, 0, "11.222.333/0001-81");
    Empresa(13, 12, "11.222.333/0002-62");
    Empresa(20, 0, "11.444.777/0001-61");
    Socio(12, 1, "529.982.247-25");
    Socio(20, 1, "529.982.247-25");
  }
  void TearDown() override {
    std::error_code e;
    fs::remove_all(FPasta, e);
  }

  // Runs the export of prPeriodo for prEmpresas into the test's folder (typed with the final
  // separator when prBarra); answers the files written.
  std::vector<std::string> Exporta(const std::vector<int>& prEmpresas, int prPeriodo, bool prBarra = false) {
    TComponent wTela(nullptr);
    auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
    wEmp->SetMultiplaSelecao(true);
    wEmp->SetSelecionados(prEmpresas);
    auto* wPasta = new TEdit(&wTela);
    wPasta->SetText(FPasta.string() + (prBarra ? "/" : ""));
    auto* wLista = new TInconsistencias_KVT(&wTela);
    TDadosDCTFExp wTelaDados;
    wTelaDados.CODLUCRO = 5;  // presumed profit: "4"
    wTelaDados.CODQUAL = 1;
    auto* e = TExportacaoDctfMGR::CreateMgr(&wTela);
    e->SetCodEmp(wEmp);
    e->SetArquivo(wPasta);
    e->SetPeriodo(prPeriodo);
    e->SetDadosDCTFExpTela(&wTelaDados);
    e->SetInconsistencias_KVT(wLista);
    e->SetArquivosRFBExternos(FMesclar);
    e->SetIsMIT(FMIT);
    wTelaDados.CODQUAL = FQualificacao;
    wTelaDados.TPDECLARACAO = FTpDeclaracao;
    wTelaDados.NUMRECIBO = FNumRecibo;
    e->Execute();
    FLinhasLista = wLista->LinhasExibicao();
    return e->GetArquivosGravados();
  }
  std::vector<std::string> FLinhasLista;
  std::string FMesclar;  // the folder of another program's files to merge
  bool FMIT = false;     // the hand-off's data files instead of the .RFB
  int FQualificacao = 1;
  int FTpDeclaracao = 0;   // 1: rectifying, of the receipt FNumRecibo
  std::string FNumRecibo;
  // Another program's file: a declaration exported here, kept as prNome in the folder prPasta.
  void GuardaComoExterno(const std::string& prArquivo, const fs::path& prPasta, const std::string& prNome) {
    fs::create_directories(prPasta);
    fs::copy_file(prArquivo, prPasta / prNome, fs::copy_options::overwrite_existing);
  }
  void ApagaGuias() {
    Exec("delete from TDARFGERPGTO");
    Exec("delete from TDARFPADRAO");
  }

  static std::string Bytes(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Linhas(const std::string& p) {
    std::vector<std::string> w;
    std::string b = Bytes(p);
    for (size_t i = 0; i < b.size();) {
      const size_t j = b.find("\r\n", i);
      if (j == std::string::npos) {
        w.push_back(b.substr(i));
        break;
      }
      w.push_back(b.substr(i, j - i));
      i = j + 2;
    }
    return w;
  }
  static std::vector<std::string> Registros(const std::vector<std::string>& prLinhas) {
    std::vector<std::string> w;
    for (const auto& l : prLinhas) w.push_back(l.substr(0, l.rfind("DCTFM", 0) == 0 ? 5 : l.rfind("T9", 0) == 0 ? 2 : 3));
    return w;
  }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
  }
};

using V = std::vector<std::string>;

TEST_F(ExportacaoDctf, MatrizEFilialNumArquivoSemAsGuiasDeOutraEmpresaEASegundaExecucaoIgual) {
  // PIS of the matrix and of its branch (centralised): one debt, one payment each.
  Darf(12, 2, 8109, 202305, "1.000,00", 7, 0, EncodeDate(2023, 6, 23));
  Darf(13, 2, 8109, 202305, "500,50", 7, 0, EncodeDate(2023, 6, 23));
  Darf(20, 2, 8109, 202305, "98.765,43", 7, 0, EncodeDate(2023, 6, 23));
  TDialogosDctf d;
  const auto f = Exporta({12, 13}, 202305);
  ASSERT_EQ(f, V{(FPasta / "DCTF000012.RFB").string()});
  const auto l = Linhas(f[0]);
  EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
  EXPECT_EQ(Registros(l), (V{"DCTFM", "R01", "R02", "R03", "R10", "R11", "R11", "T9"}));
  EXPECT_EQ(l[4].substr(34, 6), "810902");
  EXPECT_EQ(l[4].substr(70, 14), "00000000150050");
  EXPECT_EQ(l[5].substr(78, 14), "11222333000181");
  EXPECT_EQ(l[6].substr(78, 14), "11222333000262");
  EXPECT_EQ(Bytes(f[0]).find("9876543"), std::string::npos);
  EXPECT_EQ(Bytes(f[0]).find("11444777000161"), std::string::npos);
  // R02: the phone's last nine digits after the DDD.
  EXPECT_EQ(l[2].substr(298, 13), "  48832221234");
  EXPECT_EQ(d.Mensagens.back().rfind("1 arquivo(s) exportado(s) com sucesso!", 0), 0u) << d.Mensagens.back();
  // A second run, the folder typed with its separator: the same file, byte for byte.
  const std::string wPrimeiro = Bytes(f[0]);
  const auto g = Exporta({12, 13}, 202305, true);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(fs::path(g[0]).lexically_normal(), fs::path(f[0]).lexically_normal());
  EXPECT_EQ(Bytes(g[0]), wPrimeiro);
  // The screen parameters were stored for the matrix at the reference.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_INT_TDCTF where BDCODEMP = 12 and BDREFERENCIA = 202305")
                .AsInt64(),
            1);
  Confere();
}

TEST_F(ExportacaoDctf, PorEstabelecimentoSCPEDctfWeb) {
  Exec("insert into TTIPOIMPOSTO (BDCODTIPIMP, BDDESCTIPIMP, BDEXP, BDORDEMEXPMIT) values (2, 'IRRF', '02', 2)");
  Exec("insert into TTIPOIMPOSTO (BDCODTIPIMP, BDDESCTIPIMP, BDEXP, BDORDEMEXPMIT) values (10, 'Unificado', '10', 10)");
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDTIPOIMPOSTO) values (668, 'IRRF', '0668', 2)");
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDTIPOIMPOSTO) values (2985, 'Previdência', '2985', 10)");
  Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDVARIACAO, BDPERAPURACAO) values (3, 'IRRF', 1, "
       "'01', 6)");
  Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDVARIACAO, BDPERAPURACAO) values (4, 'CP', 1, "
       "'01', 6)");
  Exec("insert into TVARIACAO_RECEITA (BDCODREC, BDVARIACAO) values (668, '01')");
  Exec("insert into TVARIACAO_RECEITA (BDCODREC, BDVARIACAO) values (2985, '01')");
  Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDVARIACAO, BDPERAPURACAO) values (5, 'IRPJ mensal', "
       "1, '01', 6)");
  // IRRF 0668 of the matrix and of the branch: declared per establishment.
  Darf(12, 3, 668, 202311, "100,00", 7);
  Darf(13, 3, 668, 202311, "200,00", 7);
  // IRPJ 2089/01 of an SCP: variation 08, never merged.
  const int k = Darf(12, 5, 2089, 202311, "300,00", 7);
  Exec("update TDARFPADRAO set BDCODEMPSCP = 20 where BDCHAVEDARF = " + std::to_string(k));
  Darf(12, 5, 2089, 202311, "400,00", 7);
  // Social security 2985: declared in DCTFWeb from 202310 on, unless the company is outside eSocial.
  Darf(12, 4, 2985, 202311, "50,00", 7);
  Exec("update TEMPRESAS set BDOPCAOESOCIAL = 1, BDREFINIDCTFWEB = 202310 where BDCODEMP = 12");
  auto f = Exporta({12, 13}, 202311);
  ASSERT_EQ(f.size(), 1u);
  auto l = Linhas(f[0]);
  EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
  V wR10;
  for (const auto& x : l)
    if (x.rfind("R10", 0) == 0) wR10.push_back(x.substr(34, 6) + "|" + x.substr(49, 6) + "|" + x.substr(70, 14) + "|" + x.substr(87, 1));
  // IRPJ first (the tax types' order), then IRRF by establishment; the 2985 debt is left out.
  EXPECT_EQ(wR10, (V{"208908|000000|00000000030000|1", "208901|000000|00000000040000|0",
                     "066801|000181|00000000010000|0", "066801|000262|00000000020000|0"}));
  Exec("update TEMPRESAS set BDOPCAOESOCIAL = 2 where BDCODEMP = 12");
  f = Exporta({12, 13}, 202311);
  ASSERT_EQ(f.size(), 1u);
  l = Linhas(f[0]);
  size_t wPrevidencia = 0;
  for (const auto& x : l)
    if (x.rfind("R10", 0) == 0 && x.substr(34, 4) == "2985") ++wPrevidencia;
  EXPECT_EQ(wPrevidencia, 1u);
}

TEST_F(ExportacaoDctf, DeclaracaoAte201407MarcaOsMesesComDebitosEmDezembro) {
  Darf(12, 2, 8109, 201303, "100,00", 7);
  Darf(13, 2, 8109, 201311, "100,00", 7);
  Darf(20, 2, 8109, 201305, "100,00", 7);
  const auto f = Exporta({12, 13}, 201312);
  ASSERT_EQ(f.size(), 1u);
  const auto l = Linhas(f[0]);
  EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
  ASSERT_EQ(l[1].size(), 85u);
  EXPECT_EQ(l[1].substr(61, 12), "001000000010");
  // Another month of a normal situation: no flags.
  const auto g = Exporta({12, 13}, 201311);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(Linhas(g[0])[1].substr(61, 12), "000000000000");
}

TEST_F(ExportacaoDctf, RegimeDoPisCofinsDaConfiguracaoDacon) {
  Exec("insert into OKA_BASE_TCONFDACON (BDCODCONFDACON, BDDESCDACON, BDTIPOCONFDACON) values (3, 'Não cumulativo', 1)");
  Grava("OKA_INT_TDACON", {{"BDCODEMP", 12}, {"BDCODIGO", 1}, {"BDREFERENCIA", 202301}, {"BDCODCONFDACON", 3}});
  struct TCaso {
    int Periodo;
    const char* Regime;
  } cCasos[] = {{202305, "1"}, {202212, "0"}};
  for (const TCaso& k : cCasos) {
    const auto f = Exporta({12}, k.Periodo);
    ASSERT_EQ(f.size(), 1u);
    const auto l = Linhas(f[0]);
    EXPECT_EQ(l[1].substr(73, 2), std::string(k.Regime) + "4") << k.Periodo;
  }
}

TEST_F(ExportacaoDctf, Desde2024ImpostoForaDoSicalcFicaDeFora) {
  Darf(12, 2, 8109, 202401, "1.000,00", 7);
  struct TCaso {
    const char* Sicalc;
    size_t Linhas;
  } cCasos[] = {{"TRUE", 6}, {"FALSE", 5}};
  for (const TCaso& k : cCasos) {
    Exec(std::string("update TIMPOSTO set BDEMITESICALC = '") + k.Sicalc + "' where BDCODIMP = 2");
    const auto f = Exporta({12}, 202401);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(Linhas(f[0]).size(), k.Linhas) << k.Sicalc;
  }
}

TEST_F(ExportacaoDctf, MatrizSemDebitosTemCincoLinhas) {
  TDialogosDctf d;
  const auto f = Exporta({20}, 202304);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(fs::path(f[0]).filename(), "DCTF000020.RFB");
  const auto l = Linhas(f[0]);
  EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[4].substr(31, 5), "00005");
}

TEST_F(ExportacaoDctf, QuotasDoTrimestreNoFimDoTrimestre) {
  // IRPJ of the first quarter in three quotas, the first paid.
  Darf(12, 1, 2089, 202303, "1.000,00", 9, 1, EncodeDate(2023, 4, 28));
  Darf(12, 1, 2089, 202303, "1.000,00", 9, 2);
  Darf(12, 1, 2089, 202303, "1.000,00", 9, 3);
  TDialogosDctf d;
  const auto f = Exporta({12}, 202306);
  ASSERT_EQ(f.size(), 1u);
  const auto l = Linhas(f[0]);
  EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
  EXPECT_EQ(Registros(l), (V{"DCTFM", "R01", "R02", "R03", "R20", "R30", "R31", "R30", "R30", "T9"}));
  EXPECT_EQ(l[4].substr(86, 1), "3");
  EXPECT_EQ(l[4].substr(70, 14), "00000000300000");
  EXPECT_EQ(l[4].substr(45, 2), "01");  // first quarter
  EXPECT_EQ(l[5].substr(69, 1), "1");
  // 202305 is not a quarter's end: no quota record.
  const auto g = Exporta({12}, 202305);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(Linhas(g[0]).size(), 5u);
}

TEST_F(ExportacaoDctf, DoisSociosResponsaveisNaoGravamArquivo) {
  Socio(12, 2, "111.444.777-35");
  Darf(12, 2, 8109, 202305, "1.000,00", 7, 0, EncodeDate(2023, 6, 23));
  TDialogosDctf d;
  const auto f = Exporta({12}, 202305);
  EXPECT_TRUE(f.empty());
  EXPECT_FALSE(fs::exists(FPasta / "DCTF000012.RFB"));
  ASSERT_FALSE(FLinhasLista.empty());
  EXPECT_NE(FLinhasLista[0].find("Empresa: 12. Mais de um sócio responsavel cadastrado."), std::string::npos);
  EXPECT_NE(d.Mensagens.back().find("1 arquivo(s) com erro(s)!"), std::string::npos);
}

TEST_F(ExportacaoDctf, ParametrosGuardadosPorReferencia) {
  for (int r : {202301, 202307})
    Grava("OKA_INT_TDCTF", {{"BDCODEMP", 12}, {"BDCODIGO", 1}, {"BDREFERENCIA", r}, {"BDCODLUCRO", r == 202301 ? 5 : 2},
                            {"BDCODQUAL", 1}, {"BDTPDECLARACAO", 0}, {"BDSITUACAO", 0}});
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TDCTFMGR::CreateMgr(&wDono, false);
  for (int wRef : {202305, 202212}) {
    m->getSelectMultiEmpresaRef(TTextoSQL("D.BDCODEMP in (12, 20)"), wRef);
    std::unique_ptr<TDadosDCTFExp> p(m->GetConfiguracaoEmpresa(12));
    EXPECT_TRUE(p->ConfiguracaoValida) << wRef;
    EXPECT_EQ(p->CODLUCRO, 5) << wRef;  // the row of 202301
    EXPECT_EQ(p->CODEMP, 12);
    std::unique_ptr<TDadosDCTFExp> n(m->GetConfiguracaoEmpresa(20));
    EXPECT_FALSE(n->ConfiguracaoValida);
    EXPECT_EQ(n->CODEMP, 20);
  }
  m->getSelectMultiEmpresaRef(TTextoSQL("D.BDCODEMP in (12)"), 202308);
  std::unique_ptr<TDadosDCTFExp> p(m->GetConfiguracaoEmpresa(12));
  EXPECT_EQ(p->CODLUCRO, 2);
}

TEST_F(ExportacaoDctf, FalhaAoGuardarOsParametrosNaoGravaArquivo) {
  Exec("create exception E_DCTF_TESTE 'parâmetros recusados'");
  Exec("create trigger TR_DCTF_TESTE for OKA_INT_TDCTF before insert or update as begin exception E_DCTF_TESTE; end");
  TDialogosDctf d;
  try {
    Exporta({12}, 202305);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("nenhum arquivo exportado"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(FPasta / "DCTF000012.RFB"));
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_INT_TDCTF").AsInt64(), 0);
}

TEST_F(ExportacaoDctf, DebitosDeOutroSistemaDepoisDosPropriosComLinhaRuimRelatada) {
  TDialogosDctf d;
  const fs::path wExternos = FPasta / "outros";
  // The other program's declaration of the matrix: PIS of 1,000.00 paid.
  Darf(12, 2, 8109, 202305, "1.000,00", 7, 0, EncodeDate(2023, 6, 23));
  Darf(20, 2, 8109, 202305, "777,00", 7, 0, EncodeDate(2023, 6, 23));
  GuardaComoExterno(Exporta({12}, 202305)[0], wExternos, "outro1.RFB");
  // Another matrix's and another reference's files are not this declaration's.
  GuardaComoExterno(Exporta({20}, 202305)[0], wExternos, "outra-matriz.rfb");
  GuardaComoExterno(Exporta({12}, 202304)[0], wExternos, "outro-mes.RFB");
  // A copy whose debt's value is not a number: that line and its payment are reported.
  {
    auto l = Linhas((wExternos / "outro1.RFB").string());
    l[4].replace(70, 3, "1X0");
    std::ofstream f(wExternos / "outro3.RFB", std::ios::binary);
    for (const auto& x : l) f << x << "\r\n";
  }
  ApagaGuias();
  Darf(12, 2, 8109, 202305, "250,00", 7);
  FMesclar = wExternos.string();
  const auto f = Exporta({12}, 202305);
  ASSERT_EQ(f.size(), 1u);
  const auto l = Linhas(f[0]);
  EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
  EXPECT_EQ(Registros(l), (V{"DCTFM", "R01", "R02", "R03", "R10", "R10", "R11", "T9"}));
  EXPECT_EQ(l[4].substr(70, 14), "00000000025000");  // the module's own debt first
  EXPECT_EQ(l[5].substr(70, 14), "00000000100000");
  EXPECT_EQ(Bytes(f[0]).find("77700"), std::string::npos);
  EXPECT_EQ(FLinhasLista.size(), 2u);
  const std::string wLista = FLinhasLista.empty() ? std::string() : FLinhasLista[0] + FLinhasLista.back();
  EXPECT_NE(wLista.find("outro3.RFB, linha 5: campo numérico sem dígitos na posição 71; a linha não foi mesclada."),
            std::string::npos)
      << wLista;
  EXPECT_NE(wLista.find("outro3.RFB, linha 6: pagamento sem o débito (R10) antes dele"), std::string::npos) << wLista;
}

TEST_F(ExportacaoDctf, PastaDeOutroSistemaQueNaoExisteUmaVezSo) {
  Darf(12, 2, 8109, 202305, "1.000,00", 7);
  Darf(20, 2, 8109, 202305, "500,00", 7);
  TDialogosDctf d;
  FMesclar = (FPasta / "nao-existe").string();
  const auto f = Exporta({12, 20}, 202305);
  EXPECT_EQ(f.size(), 2u);
  ASSERT_EQ(FLinhasLista.size(), 1u);
  EXPECT_NE(FLinhasLista[0].find("O caminho \"" + FMesclar + "\" não existe"), std::string::npos) << FLinhasLista[0];
}

TEST_F(ExportacaoDctf, QuotasDeOutroSistemaSomadasEAQuotaQueFaltaAcrescentada) {
  TDialogosDctf d;
  const fs::path wExternos = FPasta / "outros";
  // The other program's IRPJ of the first quarter in three quotas of 1,000.00, the second paid.
  Darf(12, 1, 2089, 202303, "1.000,00", 9, 1);
  Darf(12, 1, 2089, 202303, "1.000,00", 9, 2, EncodeDate(2023, 5, 31));
  Darf(12, 1, 2089, 202303, "1.000,00", 9, 3);
  GuardaComoExterno(Exporta({12}, 202306)[0], wExternos, "outro.RFB");
  ApagaGuias();
  // The module's own: two quotas of 1,000.00, the first paid.
  Darf(12, 1, 2089, 202303, "1.000,00", 9, 1, EncodeDate(2023, 4, 28));
  Darf(12, 1, 2089, 202303, "1.000,00", 9, 2);
  FMesclar = wExternos.string();
  const auto f = Exporta({12}, 202306);
  ASSERT_EQ(f.size(), 1u);
  const auto l = Linhas(f[0]);
  EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
  EXPECT_EQ(Registros(l), (V{"DCTFM", "R01", "R02", "R03", "R20", "R30", "R31", "R30", "R31", "R30", "T9"}));
  EXPECT_EQ(l[4].substr(70, 14), "00000000500000");
  EXPECT_EQ(l[7].substr(69, 1), "2");
  EXPECT_EQ(l[8].substr(69, 1), "2");  // the other program's payment of quota 2 after its R30
  EXPECT_EQ(l[9].substr(69, 1), "3");  // quota 3 had no row: appended
}

TEST_F(ExportacaoDctf, DadosDoMITPorMatrizComOsDebitosValidosDeDezReaisOuMais) {
  Exec("insert into TTIPOIMPOSTO (BDCODTIPIMP, BDDESCTIPIMP, BDEXP, BDORDEMEXPMIT) values (7, 'COFINS', '07', 7)");
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDTIPOIMPOSTO) values (2172, 'COFINS', '2172', 7)");
  Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDVARIACAO, BDPERAPURACAO) values (6, 'COFINS', 1, "
       "'01', 6)");
  Exec("insert into TVARIACAO_RECEITA (BDCODREC, BDVARIACAO) values (2172, '01')");
  Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDVARIACAO, BDPERAPURACAO) values (5, 'IRPJ mensal', "
       "1, '01', 6)");
  Darf(12, 2, 8109, 202501, "10,00", 7);
  Darf(12, 6, 2172, 202501, "9,99", 7);
  Darf(12, 5, 2089, 202501, "1.234,56", 7);
  TDialogosDctf d;
  FMIT = true;
  const auto f = Exporta({12}, 202501);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(fs::path(f[0]).filename().string(), "11222333-MIT-202501.json");
  const std::string b = Bytes(f[0]);
  ASSERT_FALSE(b.empty());
  EXPECT_NE(b.substr(0, 3), "\xEF\xBB\xBF");
  const auto j = nlohmann::json::parse(b);
  EXPECT_EQ(j["periodoApuracao"], "202501");
  EXPECT_EQ(j["semMovimento"], false);
  std::vector<std::string> wDebitos;
  for (const auto& x : j["listaDebitos"])
    wDebitos.push_back(x["nomeImposto"].get<std::string>() + " " + x["codigoDebito"].get<std::string>() + " " +
                       x["valorDebito"].get<std::string>());
  EXPECT_EQ(wDebitos, (V{"Irpj 208901 1234.56", "PisPasep 810902 10.00"}));
  EXPECT_EQ(j["qtdImpostosExportados"], 2);
  // Without EFD Contribuições parameters the PIS/COFINS regime is 4; else their incidence plus one.
  EXPECT_EQ(j["regimePisCofins"], "4");
  Grava("OKA_INT_TSPED_PIS_COFINS", {{"BDCODEMP", 12}, {"BDCODIGO", 1}, {"BDREFERENCIA", 202401}, {"BDINCTRIB", 2}});
  EXPECT_EQ(nlohmann::json::parse(Bytes(Exporta({12}, 202501)[0]))["regimePisCofins"], "3");
  // Qualification 11: no IRPJ (nor CSLL or IRRF) in the hand-off.
  FQualificacao = 11;
  const auto g = Exporta({12}, 202501);
  const auto k = nlohmann::json::parse(Bytes(g[0]));
  ASSERT_EQ(k["listaDebitos"].size(), 1u);
  EXPECT_EQ(k["listaDebitos"][0]["nomeImposto"], "PisPasep");
  EXPECT_FALSE(TExportacaoDctfMGR::ImpostoValidoMIT("IRRF", 11, 1));
  EXPECT_FALSE(TExportacaoDctfMGR::ImpostoValidoMIT("CSLL", 11, 1));
  EXPECT_TRUE(TExportacaoDctfMGR::ImpostoValidoMIT("IPI", 7, 1));
  EXPECT_FALSE(TExportacaoDctfMGR::ImpostoValidoMIT("IPI", 4, 1));
  EXPECT_FALSE(TExportacaoDctfMGR::ImpostoValidoMIT("OUTRO", 1, 1));
}

TEST_F(ExportacaoDctf, VariacaoNaoCadastradaSoNosDadosDoMIT) {
  // PIS of a tax whose variation 05 is not registered for 8109 (02 is).
  Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDVARIACAO, BDPERAPURACAO) values (7, 'PIS SCP', "
       "1, '05', 6)");
  Darf(12, 2, 8109, 202501, "100,00", 7);
  Darf(12, 7, 8109, 202501, "2.345,67", 7);
  TDialogosDctf d;
  const auto f = Exporta({12}, 202501);
  ASSERT_EQ(f.size(), 1u);
  const auto l = Linhas(f[0]);
  EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
  EXPECT_EQ(Registros(l), (V{"DCTFM", "R01", "R02", "R03", "R10", "T9"}));
  EXPECT_EQ(l[4].substr(34, 6), "810902");
  FMIT = true;
  const auto g = Exporta({12}, 202501);
  ASSERT_EQ(g.size(), 1u);
  std::vector<std::string> wDebitos;
  const auto j = nlohmann::json::parse(Bytes(g[0]));
  for (const auto& x : j["listaDebitos"])
    wDebitos.push_back(x["codigoDebito"].get<std::string>() + " " + x["valorDebito"].get<std::string>());
  EXPECT_EQ(wDebitos, (V{"810902 100.00", "810905 2345.67"}));
}

TEST_F(ExportacaoDctf, FimDeTrimestreJuntaAsGuiasTrimestraisDoTrimestre) {
  // Quarterly guides (period code 10) of IRPJ from March to June, monthly PIS of May and June.
  Darf(12, 1, 2089, 202303, "9.000,00", 10);
  Darf(12, 1, 2089, 202304, "100,00", 10);
  Darf(12, 1, 2089, 202305, "200,00", 10);
  Darf(12, 1, 2089, 202306, "300,00", 10);
  Darf(12, 2, 8109, 202305, "50,00", 7);
  Darf(12, 2, 8109, 202306, "60,00", 7);
  auto Debitos = [&](int prPeriodo) {
    const auto f = Exporta({12}, prPeriodo);
    V w;
    if (f.size() != 1u) return w;
    const auto l = Linhas(f[0]);
    EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
    for (const auto& x : l)
      if (x.rfind("R10", 0) == 0) w.push_back(x.substr(34, 6) + " " + x.substr(70, 14));
    return w;
  };
  TDialogosDctf d;
  EXPECT_EQ(Debitos(202306), (V{"208901 00000000060000", "810902 00000000006000"}));
  EXPECT_EQ(Debitos(202305), (V{"810902 00000000005000"}));
}

// The matrix's block M of May 2023 as the PIS/COFINS assessment stores it, the first one and the
// rectifying one (prRetificado), PIS cumulative (quadro 15, field 12).
class ExportacaoDctfBlocoM : public ExportacaoDctf {
protected:
  void BlocoM(int prRetificadora, const char* prValor) {
    Grava("OKA_EMP_TBLOCOMGERREG", {{"BDCODPERIODO", 1},
                                    {"BDCODEMP", 12},
                                    {"BDCODMATRIZ", 12},
                                    {"BDREFERENCIA", 202305},
                                    {"BDCODQUADRO", 15},
                                    {"BDNUMCAMPO", 12},
                                    {"BDVALOR", Currency::Parse(prValor)},
                                    {"BDRETIFICADORA", prRetificadora}});
  }
  void SetUp() override {
    ExportacaoDctf::SetUp();
    Exec("update TIMPOSTO set BDCODRECVAR = 8109 where BDCODIMP = 2");
    // PIS of the matrix and of its branch, both paid; the COFINS field of the same worksheet.
    Darf(12, 2, 8109, 202305, "1.000,00", 7, 0, EncodeDate(2023, 6, 23));
    Darf(13, 2, 8109, 202305, "500,50", 7, 0, EncodeDate(2023, 6, 23));
    BlocoM(0, "1.500,50");
    Grava("OKA_EMP_TBLOCOMGERREG", {{"BDCODPERIODO", 1}, {"BDCODEMP", 12}, {"BDCODMATRIZ", 12}, {"BDREFERENCIA", 202305},
                                    {"BDCODQUADRO", 33}, {"BDNUMCAMPO", 12}, {"BDVALOR", Currency::Parse("9.999,99")},
                                    {"BDRETIFICADORA", 1}});
  }
  // The R10 value, then each R11's principal and paid value.
  static V Valores(const std::vector<std::string>& prLinhas) {
    V w;
    for (const auto& l : prLinhas) {
      if (l.rfind("R10", 0) == 0) w.push_back(l.substr(70, 14));
      if (l.rfind("R11", 0) == 0) w.push_back(l.substr(121, 14) + " " + l.substr(163, 14));
    }
    return w;
  }
};

TEST_F(ExportacaoDctfBlocoM, RetificadoraDeclaraOPisDoBlocoMRetificado) {
  struct TCaso {
    int Tipo;
    const char* Retificado;  // nullptr: the rectifying assessment was not made
    V Valores;
    bool Parecer;
  };
  const TCaso cCasos[] = {
      // A first declaration never takes the block M, even with a rectifying assessment stored.
      {0, "1.800,00", {"00000000150050", "00000000100000 00000000100000", "00000000050050 00000000050050"}, false},
      // Rectifying, the PIS raised: the debt, the principal and the paid value are the rectified one.
      {1, "1.800,00", {"00000000180000", "00000000180000 00000000180000", "00000000180000 00000000180000"}, true},
      // Lowered: the principal stays what the guide paid.
      {1, "1.200,00", {"00000000120000", "00000000100000 00000000120000", "00000000050050 00000000120000"}, true},
      // Rectifying without a rectified block M: the guides.
      {1, nullptr, {"00000000150050", "00000000100000 00000000100000", "00000000050050 00000000050050"}, false},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Tipo) + " " + (c.Retificado ? c.Retificado : "-"));
    Exec("delete from OKA_EMP_TBLOCOMGERREG where BDRETIFICADORA = 1 and BDCODQUADRO = 15");
    Exec("delete from OKA_INT_TDCTF");
    if (c.Retificado) BlocoM(1, c.Retificado);
    FTpDeclaracao = c.Tipo;
    FNumRecibo = c.Tipo ? "1234567890" : "";
    TDialogosDctf d;
    const auto f = Exporta({12}, 202305);
    ASSERT_EQ(f.size(), 1u);
    const auto l = Linhas(f[0]);
    EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
    EXPECT_EQ(Valores(l), c.Valores);
    EXPECT_EQ(l[1][40], c.Tipo ? '1' : '0');
    ASSERT_FALSE(d.Mensagens.empty());
    EXPECT_EQ(d.Mensagens.back().find("bloco ^M retificado") != std::string::npos, c.Parecer) << d.Mensagens.back();
  }
  Confere();
}

TEST_F(ExportacaoDctf, IrpjTrimestralPelaPlanilhaDaEmpresa) {
  // Quarterly IRPJ (periodicity 8) of the matrix and of its branch, the matrix's withheld 100,00.
  const int k = Darf(12, 1, 2089, 202306, "4.000,00", 8);
  Exec("update TDARFPADRAO set BDVLRRETENCAO = 100 where BDCHAVEDARF = " + std::to_string(k));
  Darf(13, 1, 2089, 202306, "700,00", 8);
  auto Valor = [&]() {
    const auto f = Exporta({12}, 202306);
    EXPECT_EQ(f.size(), 1u);
    if (f.empty()) return std::string();
    const auto l = Linhas(f[0]);
    EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
    for (const auto& x : l)
      if (x.rfind("R10", 0) == 0) return x.substr(34, 6) + " " + x.substr(40, 1) + " " + x.substr(70, 14);
    return std::string();
  };
  TDialogosDctf d;
  // Without a worksheet configuration: the guides summed.
  EXPECT_EQ(Valor(), "208901 T 00000000470000");
  // The configuration names field 20 for the IRPJ: its value at the quarter, less the withheld.
  Grava("OKA_BASE_TCONFIRLP", {{"BDCODCONFIRLP", 3}, {"BDDESCIRLP", std::string("Presumido")},
                               {"BDNUMCAMPODCTFIR", 20}, {"BDNUMCAMPODCTFCSLL", 21}});
  Exec("update TEMPRESAS set BDCODCONFIRLP = 3 where BDCODEMP = 12");
  Grava("OKA_EMP_TIRLPGERREG", {{"BDCODPERIODO", 8}, {"BDCODEMP", 12}, {"BDREFERENCIA", 202306}, {"BDNUMCAMPO", 20},
                                {"BDCODQIRLP", 2}, {"BDVALOR", 5321.09}});
  // The CSLL's field (quadro 3) is another value.
  Grava("OKA_EMP_TIRLPGERREG", {{"BDCODPERIODO", 8}, {"BDCODEMP", 12}, {"BDREFERENCIA", 202306}, {"BDNUMCAMPO", 20},
                                {"BDCODQIRLP", 3}, {"BDVALOR", 77.0}});
  EXPECT_EQ(Valor(), "208901 T 00000000522109");
  Confere();
}

TEST_F(ExportacaoDctf, OptanteDoSimplesEDaCprbNoR01) {
  // R01 at 59 and 60: the Simples Nacional and the CPRB options, from the company's classification
  // and configurations (block P on the company, Reinf CPRB on the general parameters in force).
  struct TCaso {
    const char* Ajuste;
    int Periodo;
    const char* Opcoes;
  };
  const TCaso cCasos[] = {
      {"", 202003, "00"},
      {"update TEMPRESAS set BDCODPLANOCONFSN = 4 where BDCODEMP = 20", 202003, "00"},
      {"update TEMPRESAS set BDCODENQFED = 1 where BDCODEMP = 20", 202003, "11"},
      {"update TEMPRESAS set BDCODENQFED = 1 where BDCODEMP = 20", 202110, "10"},
      {"update TEMPRESAS set BDCODCONFBLOCOP = 2 where BDCODEMP = 20", 202003, "01"},
      {"update TEMPRESAS set BDCODCONFBLOCOP = 2 where BDCODEMP = 20", 201506, "00"},
      {"insert into OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFCPRBREINF) values (20, 202001, 5)", 202003, "01"},
      // A configuration from a later month is not in force yet.
      {"insert into OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFCPRBREINF) values (20, 202006, 5)", 202003, "00"},
  };
  TDialogosDctf d;
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::string(c.Ajuste) + " " + std::to_string(c.Periodo));
    Exec("update TEMPRESAS set BDCODENQFED = null, BDCODPLANOCONFSN = null, BDCODCONFBLOCOP = null where BDCODEMP = 20");
    Exec("delete from OKA_BASE_TEMPPARGER where BDCODEMP = 20");
    if (*c.Ajuste) Exec(c.Ajuste);
    const auto f = Exporta({20}, c.Periodo);
    ASSERT_EQ(f.size(), 1u);
    const auto l = Linhas(f[0]);
    EXPECT_EQ(teste::ProblemasEstruturaDctf(l), V{});
    EXPECT_EQ(l[1].substr(58, 2), c.Opcoes);
  }
}

}  // namespace ExportacaoDctfTest_
}  // namespace escrita

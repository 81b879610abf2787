// The DARE of Santa Catarina over guides of the companies' DIME-SC tax: the file of one company named
// after it and of several "DARESC.TXT" with every company's guides in order, a company without DIME-SC
// configuration adding nothing, the period's month and year, an amount in centavos, the due class of
// the DIME quadro 12, a guide too wide for its field refused with a message and the others written,
// the name blank-filled to its field. Every file passes the layout's check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/sc_rs/uExportacaoDareMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaDeclaracoes.h"
#include "support/InterrupcaoStatus.h"

namespace escrita {
namespace ExportacaoDareTest_ {

namespace fs = std::filesystem;

struct TDialogosDare : TRespondedorDialogo {
  TRespondedorDialogo* FAnterior;
  TDialogosDare() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosDare() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo&) override { return mrOk; }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

class ExportacaoDare : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  fs::path FPasta;
  TDialogosDare FDialogos;
  TInconsistencias_KVT* FLista = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Guia(int prEmp, int prChave, int prRef, const char* prValor, const char* prTotal) {
    SQL("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, BDCODREC, BDDATAVCTO, BDMULTA, "
        "BDJUROS, BDTOTAL, BDPERIODO) values (" + std::to_string(prEmp) + ", " + std::to_string(prChave) + ", " +
        std::to_string(prRef) + ", " + prValor + ", 5, 100, '2024-04-10', 12.34, 5.60, " + prTotal + ", '" +
        std::to_string(prRef / 100) + "-" + std::to_string(prRef % 100) + "-01')");
  }
  void SetUp() override {
    char m[] = "/tmp/dareteste.XXXXXX";
    FPasta = mkdtemp(m);
    SQL("insert into TIMPOSTO (BDCODIMP, BDDESCIMP) values (5, 'ICMS')");
    SQL("insert into TIMPOSTO (BDCODIMP, BDDESCIMP) values (6, 'Outro')");
    SQL("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (100, 'ICMS normal', '1449')");
    SQL("insert into OKA_ESTADOS_TCONFDIMESC (BDCODCONFDIMESC, BDDESCCONF, BDCODIMP) values (1, 'DIME', 5)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODUF, BDCODCONFDIMESC) values (7, '" +
        std::string(100, 'N') + "', '11.222.333/0001-81', '251.040.852', 24, 1)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODUF, BDCODCONFDIMESC) values (8, "
        "'Segunda SC', '11.444.777/0001-61', '252.000.001', 24, 1)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODUF) values (9, 'Sem DIME', "
        "'22.333.444/0001-81', '253.000.002', 24)");
    SQL("insert into OKA_EMP_TDIMEGERQ12 (BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDCODQDIME, BDNUMCAMPO, "
        "BDCLAVENDIMEGERQ12, BDCODRECDIMEGERQ12) values (1, 7, 202403, 12, 1, 10012, 100)");
    Guia(7, 1, 202403, "10000.00", "10017.94");
    Guia(7, 2, 202402, "100000000.00", "100000017.94");  // too wide for its field
    Guia(8, 3, 202403, "250.00", "267.94");
    Guia(9, 4, 202403, "300.00", "317.94");
    SQL("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, BDTOTAL) values (8, 5, 202403, "
        "40.00, 6, 40.00)");  // another tax
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    std::error_code e;
    fs::remove_all(FPasta, e);
  }
  TExportacaoDareMGR* Exporta(const std::vector<int>& prEmpresas) {
    TComponent* wTela = new TComponent(FDono.get());
    auto* e = new TEdit_Codigo_Search_KVT(wTela);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(prEmpresas);
    auto* i = new TEdit_Date_Padrao_KVT(wTela);
    i->SetText("01/02/2024");
    auto* f = new TEdit_Date_Padrao_KVT(wTela);
    f->SetText("31/03/2024");
    auto* p = new TEdit(wTela);
    p->SetText(FPasta.string());
    auto* x = TExportacaoDareMGR::CreateMgr(wTela);
    x->SetCodEmp(e);
    x->SetDataIni(i);
    x->SetDataFim(f);
    x->SetArquivo(p);
    FLista = new TInconsistencias_KVT(wTela);
    x->SetInconsistencia(FLista);
    x->Execute();
    return x;
  }
  std::string Bytes(const std::string& prNome) {
    std::ifstream f(FPasta / prNome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Linhas(const std::string& b) {
    std::vector<std::string> w;
    for (size_t i = 0; i < b.size();) {
      size_t j = b.find("\r\n", i);
      if (j == std::string::npos) j = b.size();
      w.push_back(b.substr(i, j - i));
      i = j + 2;
    }
    return w;
  }
};

TEST_F(ExportacaoDare, UmaEmpresaArquivoComSeuCodigoEGuiaLargaRecusada) {
  auto* x = Exporta({7});
  EXPECT_EQ(fs::path(x->GetArquivoGravado()).filename(), "DARE0007.TXT");
  const std::string b = Bytes("DARE0007.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaDareSc(b), std::vector<std::string>{});
  const auto l = Linhas(b);
  ASSERT_EQ(l.size(), 1u);
  const std::string& g = l[0];
  EXPECT_EQ(g.substr(0, 5), "14491");
  EXPECT_EQ(g.substr(5, 15), "000000251040852");
  EXPECT_EQ(g.substr(20, 110), std::string(100, 'N') + std::string(10, ' '));
  EXPECT_EQ(g.substr(155, 5), "10012");
  EXPECT_EQ(g.substr(166, 8), "20240410");
  EXPECT_EQ(g.substr(190, 9), "000032024");
  EXPECT_EQ(g.substr(199, 10), "0001000000");
  EXPECT_EQ(g.substr(209, 10), "0000001234");
  EXPECT_EQ(g.substr(219, 10), "0000000560");
  EXPECT_EQ(g.substr(239, 11), "00001001794");
  // The guide of 100.000.000,00 does not fit ten digits: refused, named.
  ASSERT_EQ(FLista->Itens().size(), 1u);
  EXPECT_NE(FLista->Itens()[0].FMensagem.find("DARE 2 não exportado"), std::string::npos);
}

TEST_F(ExportacaoDare, VariasEmpresasNumArquivoSemConfiguracaoNadaAcrescenta) {
  auto* x = Exporta({7, 8, 9});
  EXPECT_EQ(fs::path(x->GetArquivoGravado()).filename(), "DARESC.TXT");
  const std::string b = Bytes("DARESC.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaDareSc(b), std::vector<std::string>{});
  const auto l = Linhas(b);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].substr(5, 15), "000000251040852");
  EXPECT_EQ(l[1].substr(5, 15), "000000252000001");
  EXPECT_EQ(l[1].substr(155, 5), "00000");
  EXPECT_EQ(b.find("253000002"), std::string::npos);
  // Only company 9: no line, nothing written.
  fs::remove(FPasta / "DARESC.TXT");
  auto* y = Exporta({9});
  EXPECT_EQ(y->GetMensagens(), std::vector<std::string>{"Arquivo não exportado"});
  EXPECT_TRUE(fs::is_empty(FPasta));
}

// Ctrl-C while the second company is read: the run ends saying so and writes no file (the first
// company's lines included).
TEST_F(ExportacaoDare, CanceladoNaoGravaArquivo) {
  TExportacaoDareMGR* x = nullptr;
  {
    teste::TCtrlCNoRotulo wCtrlC("Empresa: 8 - ");
    x = Exporta({7, 8, 9});
    EXPECT_TRUE(wCtrlC.Interrompeu());
  }
  EXPECT_EQ(x->GetMensagens(), std::vector<std::string>{"Processo finalizado pelo usuário"});
  EXPECT_EQ(x->GetArquivoGravado(), "");
  EXPECT_TRUE(fs::is_empty(FPasta));
}

}  // namespace ExportacaoDareTest_
}  // namespace escrita

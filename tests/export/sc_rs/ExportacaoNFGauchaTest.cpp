// The NF Gaúcha over exits saved through their managers: only companies of other states writing
// nothing and saying so, one file per company of Rio Grande do Sul and month of the range (each with
// that month's notes, a cancelled note left out), the rectification flag passed as -1 or 0, every line
// ended by CR LF, and no line of the procedure's runs left behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "export/sc_rs/uExportacaoNFGauchaDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportacaoNFGauchaTest_ {

namespace fs = std::filesystem;

struct TDialogosNFGaucha : TRespondedorDialogo {
  TRespondedorDialogo* FAnterior;
  TDialogosNFGaucha() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosNFGaucha() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo&) override { return mrOk; }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

class ExportacaoNFGaucha : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  fs::path FPasta;
  int FChave = 0;
  TDialogosNFGaucha FDialogos;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Saida(int prEmp, int prRef, const char* prValor, int prSituacao = 0) {
    const int wChave = ++FChave;
    auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmp);
    H->FN("BDCHAVE").SetAsInteger(wChave);
    H->FN("BDCODTER").SetAsInteger(501);
    H->FN("BDSERIE").SetAsString("1");
    H->FN("BDNUMDOCINI").SetAsInteger(5000 + wChave);
    H->FN("BDNUMDOCFIM").SetAsInteger(5000 + wChave);
    H->FN("BDMODELO").SetAsInteger(55);
    H->FN("BDCODSITNF").SetAsInteger(prSituacao);
    H->FN("BDREFLAN").SetAsInteger(prRef);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(prRef / 100, prRef % 100, 12));
    H->Post();
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, true);
    I->CommandText("select * from OKA_EMP_TMOVSAIITENS where 1 = 0");
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(prEmp);
    I->FN("BDCHAVE").SetAsInteger(wChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsInteger(5102000);
    I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(prValor));
    I->Post();
  }
  void SetUp() override {
    char m[] = "/tmp/nfgauchateste.XXXXXX";
    FPasta = mkdtemp(m);
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODUF) values (51, 'Gaúcha', "
        "'11.222.333/0001-81', '096/0012345', 23)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODUF) values (52, 'Paulista', "
        "'11.444.777/0001-61', '110.042.490.114', 26)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (501, 'Cliente', '22.333.444/0001-81')");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);
    std::error_code e;
    fs::remove_all(FPasta, e);
  }
  TExportacaoNFGauchaDBMGR* Exporta(const std::vector<int>& prEmpresas, const char* prIni, const char* prFim,
                                    bool prRetificadora) {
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
    auto* r = new TCheckBox(wTela);
    r->SetChecked(prRetificadora);
    auto* x = TExportacaoNFGauchaDBMGR::CreateMgr(wTela);
    x->SetCodEmp(e);
    x->SetDataIni(i);
    x->SetDataFim(f);
    x->SetArquivo(p);
    x->SetCkRetificadora(r);
    x->Execute();
    return x;
  }
  std::string Bytes(const std::string& prNome) {
    std::ifstream f(FPasta / prNome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(ExportacaoNFGaucha, SoOutrosEstadosNadaGravado) {
  Saida(52, 202401, "100.00");
  auto* x = Exporta({52}, "01/01/2024", "31/03/2024", false);
  EXPECT_EQ(x->GetMensagem(), "Não há empresas do RS para exportar!");
  EXPECT_TRUE(x->GetArquivosGravados().empty());
  EXPECT_TRUE(fs::is_empty(FPasta));
}

TEST_F(ExportacaoNFGaucha, UmArquivoPorMesDaEmpresaGauchaERetificadora) {
  Saida(51, 202401, "1000.00");
  Saida(51, 202402, "2500.50");
  Saida(51, 202402, "99.00", 2);  // cancelled
  Saida(52, 202402, "777.00");
  auto* x = Exporta({51, 52}, "01/01/2024", "31/03/2024", true);
  EXPECT_EQ(x->GetMensagem(), "Exportação realizada com sucesso!");
  ASSERT_EQ(x->GetArquivosGravados().size(), 3u);
  EXPECT_EQ(fs::path(x->GetArquivosGravados()[0]).filename(), "NFGAUCHA_51_012024.txt");
  EXPECT_EQ(fs::path(x->GetArquivosGravados()[2]).filename(), "NFGAUCHA_51_032024.txt");
  ASSERT_EQ(x->GetChamadas().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const std::string c = x->GetChamadas()[i];
    EXPECT_EQ(c.find("EXECUTE PROCEDURE SP_EXPORTA_NF_GAUCHA (51, 20240" + std::to_string(i + 1) +
                     ", '01/01/2024', '03/31/2024', -1, '"),
              0u)
        << c;
  }
  EXPECT_EQ(Bytes("NFGAUCHA_51_022024.txt"),
            "|0000|11222333000181|0960012345|022024|S|\r\n|1000|55|1|5002|12022024|22333444000181|2500,50|\r\n"
            "|9999|3|\r\n");
  EXPECT_EQ(Bytes("NFGAUCHA_51_032024.txt"), "|0000|11222333000181|0960012345|032024|S|\r\n|9999|2|\r\n");
  // Not rectifying: 0.
  auto* y = Exporta({51}, "01/01/2024", "31/01/2024", false);
  ASSERT_EQ(y->GetChamadas().size(), 1u);
  EXPECT_NE(y->GetChamadas()[0].find("'01/31/2024', 0, '"), std::string::npos) << y->GetChamadas()[0];
  EXPECT_NE(Bytes("NFGAUCHA_51_012024.txt").find("|012024|N|"), std::string::npos);
}

}  // namespace ExportacaoNFGauchaTest_
}  // namespace escrita

// The DCIP of Santa Catarina over occurrences and presumed credits saved through their managers: a
// company without rows ("Arquivo vazio", no file), the occurrence records with the totals of each
// kind and reference, the credit records of each reference with their totals (120 with the rate and
// the type before 2018, without the type before 201111, 160 with the credit from 2018), the closing
// count, the file zipped under its own name, a participant without city reported and left out, another
// company's rows in no file and the same bytes twice. Every file passes the layout's check.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/sped/uOKA_EMP_TMOVENTDCIP.h"
#include "export/sc_rs/uExportacaoDcipMGR.h"
#include "export/sc_rs/uOKA_EMP_TMOV_OCORR_DCIPDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaDeclaracoes.h"
#include "support/InterrupcaoStatus.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportacaoDcipTest_ {

namespace fs = std::filesystem;

struct TDialogosDcip : TRespondedorDialogo {
  TRespondedorDialogo* FAnterior;
  TDialogosDcip() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosDcip() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo&) override { return mrOk; }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

class ExportacaoDcip : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  fs::path FPasta;
  int FChave = 0, FChaveOco = 0;
  TDialogosDcip FDialogos;
  TInconsistencias_KVT* FLista = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Ocorrencia(int prEmp, int prRef, int prTipo, int prCredito, const char* prValor, const char* prNumero) {
    std::unique_ptr<TOKA_EMP_TMOV_OCORR_DCIPMGR> m(TOKA_EMP_TMOV_OCORR_DCIPMGR::CreateMGR(nullptr, true));
    m->CommandText("select * from OKA_EMP_TMOV_OCORR_DCIP where 1 = 0");
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVEDCIP(++FChaveOco);
    m->SetCODTIPODISC(prTipo);
    m->SetTIPDISC(prTipo);
    m->SetCODTIPCRED(prCredito);
    m->SetREFDCIP(prRef);
    m->SetVLRCREDDCIP(std::stod(prValor));
    m->SetNUMDCIP(prNumero);
    m->Post();
  }
  // An incoming entry of company prEmp on the 10th of prRef from participant prTer, nature 1102, with
  // a presumed credit of prBase at 3 % on its item.
  void Credito(int prEmp, int prRef, int prTer, const char* prValor, const char* prBase) {
    const int wChave = ++FChave;
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmp);
    H->FN("BDCHAVE").SetAsInteger(wChave);
    H->FN("BDCODTER").SetAsInteger(prTer);
    H->FN("BDSERIE").SetAsString("1");
    H->FN("BDNUMDOCINI").SetAsInteger(4000 + wChave);
    H->FN("BDNUMDOCFIM").SetAsInteger(4000 + wChave);
    H->FN("BDMODELO").SetAsInteger(55);
    H->FN("BDREFLAN").SetAsInteger(prRef);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(prRef / 100, prRef % 100, 8));
    H->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(prRef / 100, prRef % 100, 10));
    H->Post();
    auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true);
    I->CommandText("select * from OKA_EMP_TMOVENTITENS where 1 = 0");
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(prEmp);
    I->FN("BDCHAVE").SetAsInteger(wChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsInteger(1102000);
    I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(prValor));
    I->Post();
    std::unique_ptr<TOKA_EMP_TMOVENTDCIPMGR> d(TOKA_EMP_TMOVENTDCIPMGR::CreateMgr(nullptr, true));
    d->CommandText("select * from OKA_EMP_TMOVENTDCIP where 1 = 0");
    d->Append();
    d->SetCODEMP(prEmp);
    d->SetCHAVE(wChave);
    d->SetORDEM(1);
    d->SetCODTPCREDPRE(Variant(7));
    d->SetBASECRED(std::stod(prBase));
    d->SetALIQCRED(3.0);
    d->SetVALORCRED(std::stod(prBase) * 0.03);
    d->Post();
  }
  void SetUp() override {
    char m[] = "/tmp/dcipteste.XXXXXX";
    FPasta = mkdtemp(m);
    SQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (9101, 'Florianópolis', 24, 4205407)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF) values (41, 'Sul Indústria', "
        "'11.222.333/0001-81', '251.040.852', 9101, 24)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF) values (42, 'Outra SC', "
        "'11.444.777/0001-61', '252.000.001', 9101, 24)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) values (601, 'Fornecedor', "
        "'22.333.444/0001-90', 9101)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (602, 'Sem cidade', '33.444.555/0001-06')");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    std::error_code e;
    fs::remove_all(FPasta, e);
  }
  TExportacaoDcipMGR* Exporta(const std::vector<int>& prEmpresas, const char* prIni, const char* prFim) {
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
    auto* x = TExportacaoDcipMGR::CreateMgr(wTela);
    x->SetCodEmp(e);
    x->SetDataIni(i);
    x->SetDataFim(f);
    x->SetArquivo(p);
    FLista = new TInconsistencias_KVT(wTela);
    x->SetInconsistencia(FLista);
    x->Execute();
    return x;
  }
  // The one entry of a zip file, its name and bytes.
  static std::pair<std::string, std::string> Conteudo(const fs::path& prZip) {
    int wErro = 0;
    zip_t* z = zip_open(prZip.c_str(), ZIP_RDONLY, &wErro);
    if (!z) return {"(não abre)", ""};
    std::pair<std::string, std::string> w;
    if (zip_get_num_entries(z, 0) == 1) {
      zip_stat_t s;
      zip_stat_index(z, 0, 0, &s);
      w.first = s.name;
      w.second.assign(s.size, '\0');
      zip_file_t* f = zip_fopen_index(z, 0, 0);
      zip_fread(f, w.second.data(), s.size);
      zip_fclose(f);
    }
    zip_close(z);
    return w;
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

TEST_F(ExportacaoDcip, SemLinhasArquivoVazio) {
  Ocorrencia(42, 202301, 1, 10, "50.00", "1");
  auto* x = Exporta({41}, "01/01/2023", "31/01/2023");
  EXPECT_EQ(x->GetMensagens(), std::vector<std::string>{"Arquivo vazio"});
  EXPECT_TRUE(x->GetArquivosGravados().empty());
  EXPECT_TRUE(fs::is_empty(FPasta));
}

TEST_F(ExportacaoDcip, OcorrenciasECreditosComTotaisContagemEZip) {
  Ocorrencia(41, 202301, 1, 10, "1500.00", "123");
  Ocorrencia(41, 202301, 1, 11, "2500.50", "124");
  Ocorrencia(41, 202301, 2, 20, "1000.00", "125");
  Ocorrencia(42, 202301, 1, 10, "77.00", "9");
  Credito(41, 202301, 601, "10000.00", "8000.00");
  Credito(41, 202301, 601, "2000.00", "1000.00");
  Credito(41, 202302, 601, "3000.00", "3000.00");
  Credito(41, 202302, 602, "4000.00", "4000.00");  // participant without city
  Credito(42, 202301, 601, "5555.00", "5555.00");
  auto* x = Exporta({41, 42}, "01/01/2023", "28/02/2023");
  ASSERT_EQ(x->GetArquivosGravados().size(), 2u) << (x->GetMensagens().empty() ? "" : x->GetMensagens()[0]);
  EXPECT_EQ(fs::path(x->GetArquivosGravados()[0]).filename(), "DCIP0041.zip");
  EXPECT_FALSE(fs::exists(FPasta / "DCIP0041.TXT"));
  const auto [wNome, b] = Conteudo(FPasta / "DCIP0041.zip");
  EXPECT_EQ(wNome, "DCIP0041.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaDcip(b), std::vector<std::string>{});
  const auto l = Linhas(b);
  std::vector<std::string> wCodigos;
  for (size_t i = 0; i + 1 < l.size(); ++i) wCodigos.push_back(l[i].substr(15, 3));
  EXPECT_EQ(wCodigos,
            (std::vector<std::string>{"040", "040", "050", "060", "070", "160", "160", "170", "160", "170"}));
  EXPECT_EQ(l[0], std::string("251040852202301040") + "010" + "00000000000150000" + "000000000000123");
  EXPECT_EQ(l[2], std::string("251040852202301050") + "00000000000400050");
  EXPECT_EQ(l[5], std::string("251040852202301160") + "22333444000190" + "SC" + "001" + "000004001" + "20230108" + "5102" +
                      "00000000001000000" + "00000000000800000" + "00000000000024000" + "07");
  EXPECT_EQ(l[7], std::string("251040852202301170") + "00000000001200000" + "00000000000900000" + "00000000000027000");
  EXPECT_EQ(l.back(), "9000000011");
  // The participant without city: reported, not written.
  ASSERT_EQ(FLista->Itens().size(), 1u);
  EXPECT_NE(FLista->Itens()[0].FMensagem.find("participante sem município"), std::string::npos);
  // Company 42's file holds its own rows only.
  const auto k = Linhas(Conteudo(FPasta / "DCIP0042.zip").second);
  ASSERT_EQ(k.size(), 5u);
  for (const std::string& r : k) EXPECT_EQ(r.find("251040852"), std::string::npos);
  // The same bytes twice.
  Exporta({41, 42}, "01/01/2023", "28/02/2023");
  EXPECT_EQ(Conteudo(FPasta / "DCIP0041.zip").second, b);
}

// Ctrl-C while the first company is written: its file stays, the next company gets none.
TEST_F(ExportacaoDcip, CanceladoNaPrimeiraEmpresaMantemSeuArquivoESemASegunda) {
  Ocorrencia(41, 202301, 1, 10, "1500.00", "123");
  Ocorrencia(42, 202301, 1, 10, "77.00", "9");
  TExportacaoDcipMGR* x = nullptr;
  {
    teste::TCtrlCNoRotulo wCtrlC("Empresa: 41-");
    x = Exporta({41, 42}, "01/01/2023", "31/01/2023");
    EXPECT_TRUE(wCtrlC.Interrompeu());
  }
  EXPECT_TRUE(x->GetCancelado());
  ASSERT_EQ(x->GetArquivosGravados().size(), 1u);
  EXPECT_EQ(fs::path(x->GetArquivosGravados()[0]).filename(), "DCIP0041.zip");
  EXPECT_FALSE(fs::exists(FPasta / "DCIP0042.zip"));
  EXPECT_FALSE(fs::exists(FPasta / "DCIP0042.TXT"));
}

TEST_F(ExportacaoDcip, RegistrosDeCreditoAntesDe2018) {
  Credito(41, 201712, 601, "1000.00", "1000.00");
  Credito(41, 201105, 601, "500.00", "500.00");
  Exporta({41}, "01/05/2011", "31/12/2017");
  const std::string b = Conteudo(FPasta / "DCIP0041.zip").second;
  EXPECT_EQ(teste::ProblemasEstruturaDcip(b), std::vector<std::string>{});
  const auto l = Linhas(b);
  ASSERT_EQ(l.size(), 5u);
  // 201105: the rate, no type; 201712: the rate and the type.
  EXPECT_EQ(l[0].substr(15, 3), "120");
  EXPECT_EQ(l[0].size(), 97u);
  EXPECT_EQ(l[0].substr(92), "00300");
  EXPECT_EQ(l[1].substr(15, 3), "130");
  EXPECT_EQ(l[2].substr(15, 3), "120");
  EXPECT_EQ(l[2].substr(92), "0030007");
  EXPECT_EQ(l[3].substr(15, 3), "130");
}

}  // namespace ExportacaoDcipTest_
}  // namespace escrita

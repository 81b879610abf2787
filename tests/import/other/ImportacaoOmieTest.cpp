// The outside-ERP documents brought in through the document-capture service, on a copy of the
// template database, with a recording client of the service: the months a period asks for (across
// the year), the file kind and process type of each document type, a type without download, the
// scheduling codes, the run's folder removed alone, the company's flag and its encrypted
// credentials (read only with the flag on, never shown), and a service that fails or refuses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/other/uCredenciaisOmie.h"
#include "import/other/uImportacaoOmieMGR.h"
#include "platform/enlace/MetodosPulvoKVT.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace ImportacaoOmieTest_ {

const char* const cChave = "chave-de-teste-com-mais-de-16";

struct TRegistroOmie {
  std::vector<std::string> Chamadas;
  // Per reference month: the error text the service answers ("" writes the file).
  std::map<std::string, std::string> Erros;
  bool Parado = false;
};

class TServicoOmieGravador : public TMetodosPulvoKVTServiceClient {
public:
  explicit TServicoOmieGravador(TRegistroOmie& r) : R(r) {}
  bool EmpresaExisteNoPulvo(int) override { return true; }
  void CriaProcesso(int prTipo, int prCodEmp) override {
    if (R.Parado) throw EPulvoSemConexao("sem conexão");
    R.Chamadas.push_back("processo " + std::to_string(prTipo) + " " + std::to_string(prCodEmp));
  }
  std::string RecebeChavesNFE(int) override { return {}; }
  void AdicionaChaveNFE(const std::string&) override {}
  void AdicionaEmpresa(int prCodEmp, const std::string&) override {
    R.Chamadas.push_back("empresa " + std::to_string(prCodEmp));
  }
  std::string RecebeChavesAcessoVisual(int, int, const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  void AdicionaChaveNFEVisual(int, const std::string&) override {}
  std::string GetConteudoTabela(const std::string&) override { return {}; }
  std::string GetProcessosPulvo(bool, int, const std::string&, const std::string&, int, int, int) override { return {}; }
  std::string RealizaProcessoDownload(int prCodEmp, const std::string& prRef, int prTipo, const std::string& prCaminho,
                                      const std::string& prCodAcesso, const std::string& prSenha) override {
    if (R.Parado) throw EPulvoSemConexao("sem conexão");
    R.Chamadas.push_back("download " + std::to_string(prCodEmp) + " " + prRef + " " + std::to_string(prTipo) + " " +
                         std::filesystem::path(prCaminho).filename().string() + " " + prCodAcesso + " " + prSenha);
    if (auto i = R.Erros.find(prRef); i != R.Erros.end()) return i->second;
    std::ofstream(prCaminho, std::ios::binary) << "doc " << prRef << " a\r\ndoc " << prRef << " b\r\n";
    return {};
  }
  TRegistroOmie& R;
};

// An importer that records what it was handed.
class TImportadorGravador : public IImportacaoArquivoOmie {
public:
  std::vector<std::string> Eventos;
  std::vector<std::string> PastasVistas;
  void SetCriaNodos(bool prCria) override { Eventos.push_back(prCria ? "nodos sim" : "nodos não"); }
  void SetStatus(TfrStatusProcesso*) override {}
  void SetListaArquivos(const std::vector<std::string>& prLinhas, const std::string& prArquivo) override {
    std::string w = std::filesystem::path(prArquivo).filename().string() + ":";
    for (const auto& l : prLinhas) w += " [" + l + "]";
    Eventos.push_back(w);
    PastasVistas.push_back(std::filesystem::path(prArquivo).parent_path().string());
  }
  void IniciaProcesso() override { Eventos.push_back("inicia"); }
  bool ExisteRegistroParaImportar() override { return Eventos.size() > 1; }
  void ChamaProcessoTreeView() override { Eventos.push_back("revisão"); }
};

class ImportacaoOmie : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRegistroOmie FReg;
  TComponent FDono{nullptr};
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::filesystem::path FRaiz;

  TConexaoBanco& Con() { return FBanco.Conexao(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRaiz = teste::PastaDoProcesso() / ("omie-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(FRaiz);
    ::setenv("TMPDIR", FRaiz.c_str(), 1);
    ::setenv(cSettingChaveCredenciais, cChave, 1);
    ::setenv("ESCRITA_PULVO_ENDERECO", "https://captura.exemplo.invalid", 1);
    TConfMetodosRemotosPulvoKVT::SetFabrica(
        [this](const TConfPulvoKVT&) { return std::make_unique<TServicoOmieGravador>(FReg); });
    for (int e : {1, 2})
      Con().ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (" + std::to_string(e) + ", 'Empresa')");
    GravaCredenciaisOmie(Con(), 1, {true, "APP-KEY-1", "s3nh@-1"});
    GravaCredenciaisOmie(Con(), 2, {true, "APP-KEY-2", "s3nh@-2"});
  }
  void TearDown() override {
    TConfMetodosRemotosPulvoKVT::SetFabrica(nullptr);
    for (const char* n : {"TMPDIR", cSettingChaveCredenciais, "ESCRITA_PULVO_ENDERECO"}) ::unsetenv(n);
  }

  TImportacaoOmieMGR* Manager(int prEmp, TTipoDocumentoXML prTipo, TDateTime prIni, TDateTime prFim,
                              IImportacaoArquivoOmie* prImportador, int prProcesso = 2) {
    auto* m = TImportacaoOmieMGR::CreateMgr(&FDono);
    m->SetProcesso(prProcesso);
    m->SetTipoImportacao(prTipo);
    m->SetImportacao(prImportador);
    m->SetCodEmp(prEmp);
    m->SetDataIni(prIni);
    m->SetDataFim(prFim);
    m->CarregaConfigOmie(prEmp);
    return m;
  }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (const auto& d : FRoteiro.Dialogos()) w.push_back(d.FMensagem);
    return w;
  }
};

TEST_F(ImportacaoOmie, NovemberToFebruaryDownloadsFourMonthsAndHandsEachFileToTheImporter) {
  TImportadorGravador wImp;
  // A file of another run beside the run's folder stays.
  const auto wOutro = FRaiz / "Omie" / "erp-outra" / "NFe202311.txt";
  std::filesystem::create_directories(wOutro.parent_path());
  std::ofstream(wOutro) << "x";
  auto* m = Manager(1, tdNFe, EncodeDate(2023, 11, 15), EncodeDate(2024, 2, 10), &wImp);
  m->Execute();
  EXPECT_EQ(FReg.Chamadas, (std::vector<std::string>{
                               "download 1 202311 -1 NFe202311.txt APP-KEY-1 s3nh@-1",
                               "download 1 202312 -1 NFe202312.txt APP-KEY-1 s3nh@-1",
                               "download 1 202401 -1 NFe202401.txt APP-KEY-1 s3nh@-1",
                               "download 1 202402 -1 NFe202402.txt APP-KEY-1 s3nh@-1"}));
  EXPECT_EQ(wImp.Eventos, (std::vector<std::string>{
                              "nodos sim", "NFe202311.txt: [doc 202311 a] [doc 202311 b]", "inicia", "nodos não",
                              "NFe202312.txt: [doc 202312 a] [doc 202312 b]", "inicia", "nodos não",
                              "NFe202401.txt: [doc 202401 a] [doc 202401 b]", "inicia", "nodos não",
                              "NFe202402.txt: [doc 202402 a] [doc 202402 b]", "inicia", "nodos não", "revisão"}));
  EXPECT_EQ(m->GetMesesBaixados(), 4);
  // The run's folder lived under the temporary root's Omie folder and is gone; the other run's file stays.
  ASSERT_FALSE(wImp.PastasVistas.empty());
  EXPECT_EQ(std::filesystem::path(wImp.PastasVistas[0]).parent_path(), FRaiz / "Omie");
  EXPECT_FALSE(std::filesystem::exists(wImp.PastasVistas[0]));
  EXPECT_TRUE(m->GetDiretorio().empty());
  EXPECT_TRUE(std::filesystem::exists(wOutro));
  // The credentials appear in no message nor finding.
  for (const auto& t : Mensagens()) EXPECT_EQ(t.find("s3nh@"), std::string::npos) << t;
  for (const auto& it : m->GetInconsistencias()->Itens()) EXPECT_EQ(it.FMensagem.find("s3nh@"), std::string::npos);
}

TEST_F(ImportacaoOmie, EachTypeHasItsFileKindAndProcessTypeAndNFSeDownloadsNothing) {
  struct TCaso {
    TTipoDocumentoXML Tipo;
    const char* Esperado;  // "" : nothing asked
  };
  const std::vector<TCaso> cCasos = {{tdSped, "download 2 202405 1 Sped202405.txt APP-KEY-2 s3nh@-2"},
                                     {tdNFCe, "download 2 202405 -1 NFCe202405.txt APP-KEY-2 s3nh@-2"},
                                     {tdCFe, "download 2 202405 -1 CFe202405.txt APP-KEY-2 s3nh@-2"},
                                     {tdCTe, "download 2 202405 -1 CTe202405.txt APP-KEY-2 s3nh@-2"},
                                     {tdNFSe, ""},
                                     {tdDuplicatas, ""}};
  for (const TCaso& c : cCasos) {
    FReg.Chamadas.clear();
    TImportadorGravador wImp;
    auto* m = Manager(2, c.Tipo, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31), &wImp);
    m->Execute();
    EXPECT_EQ(FReg.Chamadas, std::string(c.Esperado).empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{c.Esperado})
        << c.Tipo;
    if (!*c.Esperado) {
      EXPECT_EQ(wImp.Eventos, (std::vector<std::string>{"nodos sim"})) << "nothing imported for " << c.Tipo;
      EXPECT_EQ(Mensagens().back(), "Sem dados para importar");
    }
  }
}

TEST_F(ImportacaoOmie, SchedulingSendsTheServiceCodeOfTheTypeOnly) {
  struct TCaso {
    TTipoDocumentoXML Tipo;
    int Codigo;
  };
  for (const TCaso& c : std::vector<TCaso>{{tdCFe, 39}, {tdSped, 37}, {tdNFSe, 40}, {tdDuplicatas, 52}, {tdNFe, -1}}) {
    FReg.Chamadas.clear();
    const size_t wAntes = Mensagens().size();
    Manager(1, c.Tipo, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31), nullptr, 0)->Execute();
    if (c.Codigo < 0) {
      EXPECT_TRUE(FReg.Chamadas.empty());
      EXPECT_EQ(Mensagens().size(), wAntes) << "a type without a code shows nothing";
    } else {
      EXPECT_EQ(FReg.Chamadas, (std::vector<std::string>{"empresa 1", "processo " + std::to_string(c.Codigo) + " 1"}));
      EXPECT_EQ(Mensagens().back(), "Processo de busca de notas enviado ao ^Pulvo KVT com sucesso!");
    }
  }
  FReg.Parado = true;
  Manager(1, tdCFe, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31), nullptr, 0)->Execute();
  EXPECT_EQ(Mensagens().back(), cMsgServicoPulvoParado);
}

TEST_F(ImportacaoOmie, AMonthTheServiceRefusesOrCannotServeIsToldAndTheOthersGoOn) {
  FReg.Erros["202402"] = "Chave de acesso ou senha inválida para o aplicativo";
  TImportadorGravador wImp;
  auto* m = Manager(1, tdNFe, EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31), &wImp);
  m->Execute();
  EXPECT_EQ(m->GetMesesPedidos(), 3);
  EXPECT_EQ(m->GetMesesBaixados(), 2);
  ASSERT_EQ(m->GetInconsistencias()->Count(), 1);
  EXPECT_EQ(m->GetInconsistencias()->Itens()[0].FMensagem,
            "NFe 02/2024 não baixado: Chave de acesso ou senha inválida para o aplicativo");
  EXPECT_EQ(wImp.Eventos.back(), "revisão") << "the months downloaded are imported";

  FReg.Parado = true;
  TImportadorGravador wNada;
  auto* p = Manager(1, tdNFe, EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 28), &wNada);
  p->Execute();
  EXPECT_EQ(p->GetMesesBaixados(), 0);
  ASSERT_EQ(p->GetInconsistencias()->Count(), 2) << "each month tries again";
  EXPECT_EQ(p->GetInconsistencias()->Itens()[1].FMensagem, std::string("NFe 02/2024 não baixado: ") + cMsgServicoPulvoParado);
  EXPECT_EQ(Mensagens().back(), "Sem dados para importar");
  EXPECT_FALSE(std::filesystem::exists(FRaiz / "Omie") &&
               !std::filesystem::is_empty(FRaiz / "Omie"))
      << "no run left a folder";
}

TEST_F(ImportacaoOmie, TheCredentialsAreStoredEncryptedAndReadOnlyWithTheFlagOn) {
  // Stored encrypted: neither text is in the row.
  const std::string wLinha = Con().ValorSQL("select BDCHAVEACESSOOMIE || '|' || BDSENHAOMIE from TEMPRESAS where BDCODEMP = 1").AsString();
  EXPECT_EQ(wLinha.find("APP-KEY-1"), std::string::npos);
  EXPECT_EQ(wLinha.find("s3nh@-1"), std::string::npos);
  EXPECT_EQ(wLinha.rfind("c1:", 0), 0u) << wLinha;
  // Two encryptions of one text differ (a fresh nonce each).
  EXPECT_NE(CifraCredencial("x"), CifraCredencial("x"));

  auto* m = TImportacaoOmieMGR::CreateMgr(&FDono);
  EXPECT_TRUE(m->CarregaConfigOmie(1));
  EXPECT_FALSE(m->CarregaConfigOmie(0));
  EXPECT_FALSE(m->CarregaConfigOmie(99)) << "a company that does not exist";

  // The flag off: nothing read, and the download asks nothing.
  Con().ExecSQL("update TEMPRESAS set BDOMIE = 0 where BDCODEMP = 2");
  // A stored value that no key opens would raise if it were read.
  Con().ExecSQL("update TEMPRESAS set BDSENHAOMIE = 'c1:00' where BDCODEMP = 2");
  EXPECT_FALSE(m->CarregaConfigOmie(2));
  TImportadorGravador wImp;
  auto* d = Manager(2, tdNFe, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), &wImp);
  d->Execute();
  EXPECT_TRUE(FReg.Chamadas.empty());

  // Another key does not open them: refused in one line that shows neither text.
  ::setenv(cSettingChaveCredenciais, "outra-chave-de-16-ou-mais", 1);
  try {
    m->CarregaConfigOmie(1);
    ADD_FAILURE() << "opened with another key";
  } catch (const Exception& e) {
    const std::string w = e.what();
    EXPECT_NE(w.find("não abrem com a chave desta estação"), std::string::npos) << w;
    EXPECT_EQ(w.find('\n'), std::string::npos);
  }
  // No key, or a short one: nothing is encrypted.
  ::unsetenv(cSettingChaveCredenciais);
  EXPECT_THROW(CifraCredencial("x"), Exception);
  ::setenv(cSettingChaveCredenciais, "curta", 1);
  EXPECT_THROW(GravaCredenciaisOmie(Con(), 1, {true, "K", "S"}), Exception);
  ::setenv(cSettingChaveCredenciais, cChave, 1);
  EXPECT_TRUE(m->CarregaConfigOmie(1)) << "the failed write changed nothing";
  // Switched off: the stored credentials are cleared.
  GravaCredenciaisOmie(Con(), 1, {false, "", ""});
  EXPECT_EQ(Con().ValorSQL("select count(*) from TEMPRESAS where BDCODEMP = 1 and BDOMIE = 0 and "
                           "BDCHAVEACESSOOMIE is null and BDSENHAOMIE is null")
                .AsInt64Def(),
            1);
}

TEST_F(ImportacaoOmie, IntegrationRunsTheTypesImporterAndASettingItLacksIsToldNotThrown) {
  // NFC-e with the capture flag needs the participant of the company's plan of actions: told.
  auto* m = Manager(1, tdNFCe, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31), nullptr, 1);
  EXPECT_NO_THROW(m->Execute());
  ASSERT_EQ(m->GetInconsistencias()->Count(), 1);
  EXPECT_NE(m->GetInconsistencias()->Itens()[0].FMensagem.find("Não foi configurado nenhum participante"),
            std::string::npos)
      << m->GetInconsistencias()->Itens()[0].FMensagem;
  // NF-e and NFS-e (the notes' participants first) with nothing handed: nothing stored, nothing asked.
  for (TTipoDocumentoXML t : {tdNFe, tdNFSe}) {
    auto* n = Manager(1, t, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31), nullptr, 1);
    EXPECT_NO_THROW(n->Execute()) << t;
  }
  EXPECT_TRUE(FReg.Chamadas.empty());
  EXPECT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVENT").AsInt64Def(), 0);
}

}  // namespace ImportacaoOmieTest_
}  // namespace escrita

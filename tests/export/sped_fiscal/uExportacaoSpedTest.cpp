// The EFD ICMS/IPI export run: the parameter sets in force, the companies it writes or skips and
// why, the file's name, frame, encoding and totals, the segregation consultation, and runs that
// are cancelled or cannot save leaving no file behind.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/EstruturaEfd.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace uExportacaoSpedTest {

namespace fs = std::filesystem;

// A company of the office as the host's registry keeps it: its card (federal classification 1,
// profile A) and its registry reference of 2020 with the referential chart.
void CriaEmpresa(TConexaoBanco& prCon, int prCod, bool prPlanoReferencial = true) {
  const std::string e = std::to_string(prCod);
  prCon.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODENQFED, BDPERFILSPED) values (" + e +
                ", 'Empresa " + e + " Comércio de Peças Ltda', 1, 1, 0)");
  prCon.ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAOREF) values (" + e + ", 202001, " +
                (prPlanoReferencial ? "1" : "null") + ")");
}

// A parameter set saved as the configuration screen saves it: a new number from the key server.
void SalvaConfiguracao(int prEmp, int prReferencia, int prTipoExpCodPart) {
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
  m->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
  m->Append();
  m->SetCODEMP(prEmp);
  m->SetCODIGO(m->GetChaveServidor(prEmp, 0));
  m->SetREFERENCIA(prReferencia);
  m->SetTIPOEXPCODPART(prTipoExpCodPart);
  m->Post();
}

// The export screen: its controls handed to the manager, as the host hands them.
struct TTela {
  TComponent Dono{nullptr};
  TEdit_Codigo_Search_KVT* Empresas = new TEdit_Codigo_Search_KVT(&Dono);
  TEdit* Pasta = new TEdit(&Dono);
  TEdit_Date_Padrao_KVT* Ini = new TEdit_Date_Padrao_KVT(&Dono);
  TEdit_Date_Padrao_KVT* Fim = new TEdit_Date_Padrao_KVT(&Dono);
  TCheckBox_Padrao_KVT* Validar = new TCheckBox_Padrao_KVT(&Dono);
  TInconsistencias_KVT* Lista = new TInconsistencias_KVT(&Dono);
  TExportacaoSpedDBMGR* Exp = TExportacaoSpedDBMGR::CreateMgr(&Dono);

  TTela(const std::string& prPasta, std::vector<int> prEmpresas, TDateTime prIni) {
    Empresas->SetMultiplaSelecao(true);
    Empresas->SetSelecionados(std::move(prEmpresas));
    Pasta->SetText(prPasta);
    Ini->SetData(prIni);
    Fim->SetData(DateOf(EndOfTheMonth(prIni)));
    Exp->SetCodEmp(Empresas);
    Exp->SetArquivo(Pasta);
    Exp->SetDataIni(Ini);
    Exp->SetDataFim(Fim);
    Exp->SetValidarExportacao(Validar);
    Exp->SetInconsistencia(Lista);
  }
  std::vector<std::string> Titulos() const {
    std::vector<std::string> w;
    for (const TItemInconsistencia& i : Lista->Itens()) w.push_back(i.FTitulo);
    return w;
  }
};

// A folder of its own for the files of a test.
struct TPasta {
  fs::path Caminho;
  TPasta() {
    Caminho = escrita::teste::PastaDoProcesso() / ("sped_teste_" +
                                                     std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(Caminho);
    fs::create_directories(Caminho);
  }
  ~TPasta() {
    std::error_code e;
    fs::remove_all(Caminho, e);
  }
  std::string Texto() const { return Caminho.string() + "/"; }
  std::vector<std::string> Arquivos() const {
    std::vector<std::string> w;
    for (const auto& a : fs::directory_iterator(Caminho)) w.push_back(a.path().filename().string());
    std::sort(w.begin(), w.end());
    return w;
  }
};

std::string LeBytes(const fs::path& prArquivo) {
  std::ifstream f(prArquivo, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The file's lines, split on CR LF (every line must end in CR LF).
std::vector<std::string> LeLinhas(const fs::path& prArquivo) {
  const std::string wBytes = LeBytes(prArquivo);
  // Every file an export test reads passes the structural check of the layout.
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wBytes), std::vector<std::string>{}) << prArquivo;
  std::vector<std::string> w;
  size_t wIni = 0;
  while (wIni < wBytes.size()) {
    const size_t wFim = wBytes.find("\r\n", wIni);
    EXPECT_NE(wFim, std::string::npos) << "linha sem CR LF no fim";
    if (wFim == std::string::npos) break;
    w.push_back(wBytes.substr(wIni, wFim - wIni));
    wIni = wFim + 2;
  }
  return w;
}

// The totals of block 9 agree with the file: 9900 per register, 9990 and 9999; blocks in order.
void ConfereTotais(const std::vector<std::string>& prLinhas) {
  ASSERT_FALSE(prLinhas.empty());
  std::map<std::string, int> wContagem;
  for (const std::string& l : prLinhas) wContagem[l.substr(1, 4)]++;
  std::map<std::string, int> w9900;
  int wLinhas9 = 0;
  for (const std::string& l : prLinhas) {
    if (l[1] == '9') ++wLinhas9;
    if (l.rfind("|9900|", 0) == 0) {
      const size_t p = l.find('|', 6);
      w9900[l.substr(6, p - 6)] = std::stoi(l.substr(p + 1));
    }
  }
  EXPECT_EQ(w9900, wContagem);
  EXPECT_EQ(prLinhas.back(), "|9999|" + std::to_string(prLinhas.size()) + "|");
  EXPECT_EQ(prLinhas[prLinhas.size() - 2], "|9990|" + std::to_string(wLinhas9) + "|");
  const std::string wOrdem = "0BCDEGHK19";
  size_t wUltimo = 0;
  for (const std::string& l : prLinhas) {
    const size_t p = wOrdem.find(l[1]);
    ASSERT_NE(p, std::string::npos) << l;
    EXPECT_GE(p, wUltimo) << l;
    wUltimo = p;
  }
}

bool Contem(const std::vector<std::string>& prLinhas, const std::string& prLinha) {
  return std::find(prLinhas.begin(), prLinhas.end(), prLinha) != prLinhas.end();
}

std::vector<std::string> Mensagens(const TRespondedorRoteiro& prResp) {
  std::vector<std::string> w;
  for (const TDialogo& d : prResp.Dialogos()) w.push_back(d.FMensagem);
  return w;
}

TEST(ParametrosSpedFiscal, ModoEmVigorPorCompetencia) {
  teste::TBancoTeste wBanco;
  CriaEmpresa(wBanco.Conexao(), 7);
  CriaEmpresa(wBanco.Conexao(), 8);
  SalvaConfiguracao(7, 202301, 1);
  SalvaConfiguracao(7, 202401, 3);
  SalvaConfiguracao(7, 202402, -1);
  SalvaConfiguracao(8, 202301, 0);
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, false);
  struct TCaso {
    int Emp;
    TDateTime Ref;
    int Modo;
  };
  for (const TCaso& c : {TCaso{7, EncodeDate(2022, 12, 31), -1}, TCaso{7, EncodeDate(2023, 12, 31), 1},
                         TCaso{7, EncodeDate(2024, 1, 31), 3}, TCaso{7, EncodeDate(2024, 2, 29), -1},
                         TCaso{8, EncodeDate(2030, 1, 31), 0}, TCaso{9, EncodeDate(2024, 1, 31), -1}}) {
    EXPECT_EQ(m->getCodigoTipoExp(c.Emp, c.Ref), c.Modo) << c.Emp << " " << DateToRef(c.Ref);
    EXPECT_EQ(m->existeConfiguracao(c.Emp, c.Ref), c.Modo >= 0);
    if (c.Modo >= 0) {
      EXPECT_EQ(m->GetCODEMP(), c.Emp);  // the manager stays on the row in force
    }
  }
  m->getConsulta(0);
  std::vector<std::pair<int, int>> wChaves;
  for (m->First(); !m->Eof(); m->Next()) wChaves.emplace_back(m->GetCODEMP(), m->GetCODIGO());
  ASSERT_EQ(wChaves.size(), 4u);
  EXPECT_TRUE(std::is_sorted(wChaves.begin(), wChaves.end()));
  EXPECT_EQ(wChaves[0].first, 7);
  EXPECT_EQ(wChaves[3].first, 8);
  m->getConsulta(8);
  EXPECT_EQ(m->RecordCount(), 1);
  // New numbers never repeat one already given.
  EXPECT_GT(m->GetChaveServidor(7, 0), wChaves[2].second);
}

TEST(ExportacaoSped, SemEmpresaArquivoVazio) {
  teste::TBancoTeste wBanco;
  TPasta wPasta;
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TTela t(wPasta.Texto(), {}, EncodeDate(2024, 1, 1));
  t.Exp->Execute();
  EXPECT_EQ(Mensagens(wResp), std::vector<std::string>{"Arquivo vazio!"});
  EXPECT_TRUE(wPasta.Arquivos().empty());
}

// Company 7 is written; 9 has a federal classification of its card and another of its history in
// force (skipped with its message); 10 has no parameters (no file, its message); both runs write
// the same file again.
TEST(ExportacaoSped, ArquivoPorEmpresaEMotivosDasQueFicamDeFora) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  for (int e : {7, 9, 10}) CriaEmpresa(c, e);
  c.ExecSQL("insert into TENQFED (BDCODEMP, BDREFEMP, BDCODENQFED) values (9, 202301, 3)");
  c.ExecSQL("insert into TENQFED (BDCODEMP, BDREFEMP, BDCODENQFED) values (7, 202301, 1)");
  SalvaConfiguracao(7, 202301, 0);
  SalvaConfiguracao(9, 202301, 0);
  TPasta wPasta;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(wPasta.Texto(), {7, 9, 10}, EncodeDate(2024, 1, 1));
    t.Exp->Execute();
    EXPECT_TRUE(t.Exp->GetSucesso());
    EXPECT_EQ(wPasta.Arquivos(), std::vector<std::string>{"SPED000007_012024.TXT"}) << "vez " << wVez;
    EXPECT_EQ(t.Exp->GetArquivosGravados(), std::vector<std::string>{wPasta.Texto() + "SPED000007_012024.TXT"});
    EXPECT_EQ(Mensagens(wResp), std::vector<std::string>{"Arquivo(s) exportado(s) com sucesso!"});
    const std::vector<std::string> wTitulos = t.Titulos();
    EXPECT_EQ(wTitulos, (std::vector<std::string>{"Enquadramento federal", "Empresa 10 - Sem configuração Sped"}));
    EXPECT_EQ(t.Lista->Items(0).FMensagem, "O enquadramento federal informado no cadastro da empresa 9 está inconsistente!");
    EXPECT_EQ(t.Lista->Items(1).FMensagem,
              "A empresa 10 não possui configuração de exportação Sped fiscal.\rConfigurações > Integrações > Sped fiscal...");
    const std::vector<std::string> wLinhas = LeLinhas(wPasta.Caminho / "SPED000007_012024.TXT");
    ConfereTotais(wLinhas);
    for (const char* l : {"|0001|0|", "|B001|1|", "|B990|2|", "|C001|1|", "|C990|2|", "|D001|1|", "|D990|2|",
                          "|E001|1|", "|E990|2|", "|G001|1|", "|G990|2|", "|H001|1|", "|H990|2|", "|K001|1|",
                          "|K990|2|", "|1001|0|", "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|", "|1990|3|", "|9001|0|"})
      EXPECT_TRUE(Contem(wLinhas, l)) << l;
  }
}

// A company alone without parameters: no file, its message without company prefix, "Arquivo vazio!".
// Without the referential chart the run goes on with its message.
TEST(ExportacaoSped, SemConfiguracaoNenhumArquivo) {
  teste::TBancoTeste wBanco;
  CriaEmpresa(wBanco.Conexao(), 7, false);
  TPasta wPasta;
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 1, 1));
  t.Exp->Execute();
  EXPECT_TRUE(wPasta.Arquivos().empty());
  EXPECT_EQ(t.Titulos(), (std::vector<std::string>{"Plano de contas referencial", "Sem configuração Sped"}));
  EXPECT_EQ(Mensagens(wResp), std::vector<std::string>{"Arquivo vazio!"});
}

// Before 2016 there is no block K, before 2019 no block B.
TEST(ExportacaoSped, BlocosPorPeriodo) {
  teste::TBancoTeste wBanco;
  CriaEmpresa(wBanco.Conexao(), 7);
  SalvaConfiguracao(7, 201501, 0);
  struct TCaso {
    TDateTime Ini;
    std::string Arquivo;
    bool TemK;
    bool TemB;
  };
  for (const TCaso& c : {TCaso{EncodeDate(2015, 12, 1), "SPED000007_122015.TXT", false, false},
                         TCaso{EncodeDate(2016, 1, 1), "SPED000007_012016.TXT", true, false},
                         TCaso{EncodeDate(2019, 1, 1), "SPED000007_012019.TXT", true, true}}) {
    TPasta wPasta;
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(wPasta.Texto(), {7}, c.Ini);
    t.Exp->Execute();
    const std::vector<std::string> wLinhas = LeLinhas(wPasta.Caminho / c.Arquivo);
    ConfereTotais(wLinhas);
    EXPECT_EQ(Contem(wLinhas, "|K001|1|"), c.TemK) << c.Arquivo;
    EXPECT_EQ(Contem(wLinhas, "|B001|1|"), c.TemB) << c.Arquivo;
  }
}

// The segregation consultation: its own file name, no blocks E, G and 1, no success message.
TEST(ExportacaoSped, Segregacao) {
  teste::TBancoTeste wBanco;
  CriaEmpresa(wBanco.Conexao(), 7);
  TPasta wPasta;
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TTela t(wPasta.Texto().substr(0, wPasta.Texto().size() - 1), {7}, EncodeDate(2024, 1, 1));
  t.Exp->SetContexto(ceSegregacao);
  t.Exp->Execute();  // without parameters: the segregation runs anyway
  const std::vector<std::string> wArquivos = wPasta.Arquivos();
  ASSERT_EQ(wArquivos.size(), 1u);
  EXPECT_EQ(wArquivos[0].rfind("segregacao_7_", 0), 0u) << wArquivos[0];
  EXPECT_EQ(wArquivos[0].size(), std::string("segregacao_7_hhmmss.txt").size()) << wArquivos[0];
  EXPECT_EQ(t.Exp->GetArquivoSegregacao(), wPasta.Texto() + wArquivos[0]);
  EXPECT_TRUE(Mensagens(wResp).empty());
  const std::vector<std::string> wLinhas = LeLinhas(wPasta.Caminho / wArquivos[0]);
  ConfereTotais(wLinhas);
  for (const std::string& l : wLinhas) {
    EXPECT_NE(l[1], 'E') << l;
    EXPECT_NE(l[1], 'G') << l;
    EXPECT_NE(l[1], '1') << l;
  }
}

// A file that cannot be saved is not reported as saved: the folder missing refuses the company; a
// name taken by a folder fails the write, and no partial file is left.
TEST(ExportacaoSped, GravacaoRecusadaOuFalhaNaoDeixaArquivo) {
  teste::TBancoTeste wBanco;
  CriaEmpresa(wBanco.Conexao(), 7);
  CriaEmpresa(wBanco.Conexao(), 8);
  SalvaConfiguracao(7, 202301, 0);
  SalvaConfiguracao(8, 202301, 0);
  {
    TPasta wPasta;
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(wPasta.Texto() + "nao_existe/", {7, 8}, EncodeDate(2024, 1, 1));
    t.Exp->Execute();
    EXPECT_FALSE(t.Exp->GetSucesso());
    EXPECT_EQ(Mensagens(wResp), std::vector<std::string>{"Arquivo(s) não gravado(s) da(s) empresa(s): 7, 8."});
    EXPECT_TRUE(wPasta.Arquivos().empty());
  }
  {
    TPasta wPasta;
    fs::create_directories(wPasta.Caminho / "SPED000008_012024.TXT" / "x");
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(wPasta.Texto(), {7, 8}, EncodeDate(2024, 1, 1));
    t.Exp->Execute();
    EXPECT_FALSE(t.Exp->GetSucesso());
    const std::vector<std::string> wMsgs = Mensagens(wResp);
    ASSERT_EQ(wMsgs.size(), 1u);
    EXPECT_EQ(wMsgs[0].rfind("Ocorreu um erro ao exportar o arquivo da empresa 8 - Empresa 8", 0), 0u) << wMsgs[0];
    // Company 7's file is whole; nothing else was left in the folder.
    EXPECT_EQ(wPasta.Arquivos(), (std::vector<std::string>{"SPED000007_012024.TXT", "SPED000008_012024.TXT"}));
    EXPECT_TRUE(fs::is_directory(wPasta.Caminho / "SPED000008_012024.TXT"));
    ConfereTotais(LeLinhas(wPasta.Caminho / "SPED000007_012024.TXT"));
  }
}

// Ctrl-C ends the run without writing the file of the company being built: during the entries
// at once (no end message), later when that company is done (the end message names it).
class TSaidaInterrompe : public TSaidaStatus {
public:
  explicit TSaidaInterrompe(std::string prRotulo) : FRotulo(std::move(prRotulo)) {}
  void Atualiza(const TEstadoStatus& prEstado) override {
    if (!FFeito && prEstado.FRotulos[0].find(FRotulo) != std::string::npos) {
      FFeito = true;
      std::raise(SIGINT);
    }
  }
  void Encerra(const TEstadoStatus&) override {}

private:
  std::string FRotulo;
  bool FFeito = false;
};

TEST(ExportacaoSped, CanceladaNaoDeixaArquivo) {
  teste::TBancoTeste wBanco;
  CriaEmpresa(wBanco.Conexao(), 7);
  CriaEmpresa(wBanco.Conexao(), 8);
  SalvaConfiguracao(7, 202301, 0);
  SalvaConfiguracao(8, 202301, 0);
  struct TCaso {
    std::string Rotulo;
    std::vector<std::string> Mensagens;
  };
  for (const TCaso& c : {TCaso{"Empresa: 7 - Lançamentos de entrada", {}},
                         TCaso{"Empresa: 7 - Exportando controle e encerramento",
                               {"Arquivo(s) não gravado(s) da(s) empresa(s): 7."}},
                         TCaso{"Empresa: 8 - Exportando bloco G", {"Arquivo(s) não gravado(s) da(s) empresa(s): 8."}}}) {
    TPasta wPasta;
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TSaidaStatusTerminal wTerminal;  // takes Ctrl-C for the frame in use
    TSaidaInterrompe wSaida(c.Rotulo);
    TSaidaStatus* wAnterior = TfrStatusProcesso::SetSaidaPadrao(&wSaida);
    TTela t(wPasta.Texto(), {7, 8}, EncodeDate(2024, 1, 1));
    t.Exp->Execute();
    TfrStatusProcesso::SetSaidaPadrao(wAnterior);
    EXPECT_FALSE(t.Exp->GetSucesso()) << c.Rotulo;
    EXPECT_EQ(Mensagens(wResp), c.Mensagens) << c.Rotulo;
    // Company 7's file only when the cancel came during company 8.
    EXPECT_EQ(wPasta.Arquivos(), c.Rotulo.find("Empresa: 8") == 0 ? std::vector<std::string>{"SPED000007_012024.TXT"}
                                                                   : std::vector<std::string>{})
        << c.Rotulo;
  }
}

// The procedures' lines and problems of runs: those of a killed run (no connection holds its
// identifier) are removed by the next export; those of a run alive in another connection stay
// until it ends; the export leaves none of its own and no hold behind.
TEST(ExportacaoSped, AKilledRunsRowsGoWithTheNextExportAndALiveRunsStay) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  CriaEmpresa(c, 7);
  SalvaConfiguracao(7, 202301, 0);
  auto wLinhas = [&c](const char* prId) {
    const std::string w = std::string("'") + prId + "'";
    return c.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED WHERE BDID = " + w).AsInt64() +
           c.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED_INCO WHERE BDID = " + w).AsInt64();
  };
  for (const char* wId : {"EXP900001", "EXP900002"})
    for (int wSeq : {1, 2}) {
      const std::string v = std::string("'") + wId + "', " + std::to_string(wSeq);
      c.ExecSQL("INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA) VALUES (" + v + ", 'C100', '|C100|')");
      c.ExecSQL("INSERT INTO TEXPORTACAO_SPED_INCO (BDID, BDSEQ, BDCODINCO) VALUES (" + v + ", 1)");
    }
  // The live run: its identifier held by an insert its connection has not committed.
  auto wViva = wBanco.NovaConexao();
  wViva->StartTransaction();
  wViva->ExecSQL("INSERT INTO TEXPORTACAO_EXECUCAO (BDID) VALUES ('EXP900002')");
  TPasta wPasta;
  auto Exporta = [&] {
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 1, 1));
    t.Exp->Execute();
    EXPECT_TRUE(t.Exp->GetSucesso());
  };
  Exporta();
  EXPECT_EQ(wLinhas("EXP900001"), 0);
  EXPECT_EQ(wLinhas("EXP900002"), 4);
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED WHERE BDID NOT IN ('EXP900001', 'EXP900002')").AsInt64(), 0);
  // The live run ends without cleaning up (as a killed one): the next export removes its rows.
  wViva->Rollback();
  wViva->Desconecta();
  Exporta();
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED").AsInt64(), 0);
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED_INCO").AsInt64(), 0);
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_EXECUCAO").AsInt64(), 0);
  EXPECT_EQ(wPasta.Arquivos(), std::vector<std::string>{"SPED000007_012024.TXT"});
}

// The procedures' lines and problems are private to the connection that writes them: another
// connection's rows (a run alive elsewhere, or one killed before its clean-up) never show here, an
// export leaves them alone, and they go with their connection.
TEST(ExportacaoSped, ARunsRowsAreSeenOnlyByItsConnectionAndGoWithIt) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  CriaEmpresa(c, 7);
  SalvaConfiguracao(7, 202301, 0);
  auto wContagem = [](TConexaoBanco& prCon) {
    return prCon.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED").AsInt64() +
           prCon.ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_SPED_INCO").AsInt64();
  };
  auto wOutra = wBanco.NovaConexao();
  for (int wSeq : {1, 2}) {
    const std::string v = "'EXP900003', " + std::to_string(wSeq);
    wOutra->ExecSQL("INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDLINHA) VALUES (" + v + ", 'C100', '|C100|')");
    wOutra->ExecSQL("INSERT INTO TEXPORTACAO_SPED_INCO (BDID, BDSEQ, BDCODINCO) VALUES (" + v + ", 1)");
  }
  EXPECT_EQ(wContagem(*wOutra), 4);
  EXPECT_EQ(wContagem(c), 0);
  TPasta wPasta;
  {
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(wPasta.Texto(), {7}, EncodeDate(2024, 1, 1));
    t.Exp->Execute();
    EXPECT_TRUE(t.Exp->GetSucesso());
  }
  EXPECT_EQ(wPasta.Arquivos(), std::vector<std::string>{"SPED000007_012024.TXT"});
  EXPECT_EQ(wContagem(c), 0);
  EXPECT_EQ(wContagem(*wOutra), 4);
  wOutra->Desconecta();
  auto wDepois = wBanco.NovaConexao();
  EXPECT_EQ(wContagem(*wDepois), 0);
  EXPECT_EQ(wDepois->ValorSQL("SELECT COUNT(*) FROM TEXPORTACAO_EXECUCAO").AsInt64(), 0);
}

// The D500 check of a document of model 21, regular, without service value: one message, only
// under the validate option.
TEST(ExportacaoSped, ValorDeServicoDoD500) {
  teste::TBancoTeste wBanco;
  TPasta wPasta;
  for (bool wValidar : {true, false}) {
    TTela t(wPasta.Texto(), {}, EncodeDate(2024, 1, 1));
    t.Validar->SetChecked(wValidar);
    std::unique_ptr<TSQLMGR> wDoc(TSQLMGR::CreateMgr(nullptr));
    wDoc->CommandText("select 21 as bdmodelo, 0 as BDCODSITNF, cast(0 as numeric(18, 4)) as BDVLRSER, 55 as BDCHAVE "
                      "from rdb$database union all "
                      "select 21, 2, 0, 56 from rdb$database union all "
                      "select 21, 1, 10, 57 from rdb$database");
    for (wDoc->First(); !wDoc->Eof(); wDoc->Next()) t.Exp->ValidaSitNFEntSai(*wDoc, tmSaidas);
    ASSERT_EQ(t.Lista->Count(), wValidar ? 1 : 0);
    if (wValidar) {
      EXPECT_EQ(t.Lista->Items(0).FTitulo, "Registro D500 - Notas de comunicação/telecomunicação de entradas/saídas");
      EXPECT_EQ(t.Lista->Items(0).FMensagem.rfind("Lançamento de saída- Chave: 55: Para documentos", 0), 0u);
    }
  }
}

}  // namespace uExportacaoSpedTest
}  // namespace escrita

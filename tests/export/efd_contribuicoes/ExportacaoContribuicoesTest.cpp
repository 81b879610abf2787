// The EFD Contribuições export run: one file per company with parameters, named after the company
// and the period's end, closed by a block 9 that agrees with the file; the end messages; a cancel
// between companies; a company that fails; the connection-private company table; the same run
// twice. And what the shared data source answers of the registries.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uCadastrosContribuicoes.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoProduto.h"
#include "export/efd_contribuicoes/uExportacaoSpedContribuicoesDBMGR.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"

namespace escrita::contribuicoes {
namespace ExportacaoContribuicoesTest_ {

using teste_contribuicoes::TPasta;
using teste_contribuicoes::TTela;

namespace fs = std::filesystem;

// A company of the office as the host's registry keeps it.
void CriaEmpresa(TConexaoBanco& c, int prCod, int prMatriz = 0) {
  const std::string e = std::to_string(prCod);
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODUF, BDCODMATRIZ) values (" + e +
            ", 'Empresa " + e + " Serviços Ltda', '11.222.333/0001-81', 1, " +
            (prMatriz ? std::to_string(prMatriz) : std::string("null")) + ")");
  c.ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAOREF) values (" + e + ", 202001, 1)");
  teste::TCenarioLivros::RegistraCadastroFederal(c, prCod, 1);
}

// The parameters as the configuration screen saves them.
void SalvaParametros(int prEmp, int prReferencia) {
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&wDono, true);
  m->getSelect_Edit(prEmp, 1);
  m->Append();
  m->SetCODEMP(prEmp);
  m->SetCODIGO(1);
  m->SetREFERENCIA(prReferencia);
  m->SetINCTRIB(0);
  m->Post();
}

std::vector<std::string> Linhas(const std::string& prBytes) {
  std::vector<std::string> w;
  size_t wIni = 0;
  while (wIni < prBytes.size()) {
    const size_t wFim = prBytes.find("\r\n", wIni);
    EXPECT_NE(wFim, std::string::npos) << "linha sem CR LF no fim";
    if (wFim == std::string::npos) break;
    w.push_back(prBytes.substr(wIni, wFim - wIni));
    wIni = wFim + 2;
  }
  return w;
}

// Block 9 recounted from the file: one 9900 per register with its line count, 9990 with block 9's
// lines, 9999 with the file's; every block framed by X001 and X990 with its own count.
void ConfereTotais(const std::vector<std::string>& prLinhas) {
  ASSERT_FALSE(prLinhas.empty());
  std::map<std::string, int> wContagem, w9900, wPorBloco;
  for (const std::string& l : prLinhas) {
    const std::string wReg = l.substr(1, 4);
    wContagem[wReg]++;
    wPorBloco[wReg.substr(0, 1)]++;
    if (l.rfind("|9900|", 0) == 0) {
      const size_t p = l.find('|', 6);
      w9900[l.substr(6, p - 6)] = std::stoi(l.substr(p + 1));
    }
  }
  EXPECT_EQ(w9900, wContagem);
  EXPECT_EQ(prLinhas.back(), "|9999|" + std::to_string(prLinhas.size()) + "|");
  for (const std::string& l : prLinhas)
    if (l.size() > 5 && l.substr(2, 3) == "990") {
      const std::string b = l.substr(1, 1);
      EXPECT_EQ(l, "|" + b + "990|" + std::to_string(wPorBloco[b]) + "|");
    }
}

std::vector<std::string> Dialogos(const TRespondedorRoteiro& r) {
  std::vector<std::string> w;
  for (const TDialogo& d : r.Dialogos()) w.push_back(d.FMensagem);
  return w;
}

TEST(ContribuicoesExportacao, ArquivoPorEmpresaComBloco9QueConfere) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  CriaEmpresa(c, 15);
  CriaEmpresa(c, 16, 15);  // a branch: in the head office's file, never a file of its own
  CriaEmpresa(c, 17);      // no parameters
  SalvaParametros(15, 202301);
  TPasta wPasta;
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TTela t(wPasta.Texto(), {15, 17}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  EXPECT_EQ(wPasta.Arquivos(), std::vector<std::string>{"SPED_CONTRIBUICOES_000015_032024.txt"});
  const std::vector<std::string> d = Dialogos(wResp);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_NE(d[0].find("Empresa(s) sem configuração"), std::string::npos) << d[0];
  EXPECT_NE(d[0].find("\r17 - ^Empresa 17 Serviços Ltda"), std::string::npos) << d[0];
  EXPECT_EQ(d[1], "Arquivo(s) exportado(s) com sucesso!");
  const std::vector<std::string> l = Linhas(wPasta.Le("SPED_CONTRIBUICOES_000015_032024.txt"));
  ConfereTotais(l);
  // Without a stored assessment or a DARF guide, block M is empty and the run says so.
  EXPECT_NE(std::find(l.begin(), l.end(), "|M001|1|"), l.end());
  bool wAviso = false;
  for (const std::string& m : t.Mensagens())
    if (m.rfind("Não foi encontrado o imposto referente a PIS gerado em Baixas/Impostos", 0) == 0) wAviso = true;
  EXPECT_TRUE(wAviso);
  // The run's companies are the connection's own: another connection never sees them.
  EXPECT_EQ(c.ConsultaSQL("select count(*) from TMP_EMPRESAS_SELECT")[0][0].AsInteger(), 2);  // 15 and branch 16
  auto wOutra = wBanco.NovaConexao();
  EXPECT_EQ(wOutra->ConsultaSQL("select count(*) from TMP_EMPRESAS_SELECT")[0][0].AsInteger(), 0);
}

TEST(ContribuicoesExportacao, SemParametrosArquivoVazio) {
  teste::TBancoTeste wBanco;
  CriaEmpresa(wBanco.Conexao(), 1);
  TPasta wPasta;
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TTela t(wPasta.Texto(), {1}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  const std::vector<std::string> d = Dialogos(wResp);
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d.back(), "Arquivo vazio!");
  EXPECT_TRUE(wPasta.Arquivos().empty());
}

// Twelve companies without parameters: eleven named, then "...".
TEST(ContribuicoesExportacao, AvisoDeEmpresasSemParametrosParaNaDecimaPrimeira) {
  teste::TBancoTeste wBanco;
  std::vector<int> wEmpresas;
  for (int e = 1; e <= 12; ++e) {
    CriaEmpresa(wBanco.Conexao(), e);
    wEmpresas.push_back(e);
  }
  TPasta wPasta;
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TTela t(wPasta.Texto(), wEmpresas, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  const std::string d = Dialogos(wResp).at(0);
  EXPECT_NE(d.find("\r11 - ^"), std::string::npos);
  EXPECT_EQ(d.find("\r12 - ^"), std::string::npos);
  EXPECT_NE(d.find("\r...\r\r^Essas informações são primordiais para geração do arquivo."), std::string::npos) << d;
}

// Ctrl-C during a company: that company's file is saved, the next is never started, and the end
// message names the companies left without a file.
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

TEST(ContribuicoesExportacao, CancelarDuranteASegundaGravaASegundaENaoATerceira) {
  teste::TBancoTeste wBanco;
  for (int e : {1, 2, 3}) {
    CriaEmpresa(wBanco.Conexao(), e);
    SalvaParametros(e, 202301);
  }
  TPasta wPasta;
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TSaidaStatusTerminal wTerminal;
  TSaidaInterrompe wSaida("Empresa: 2 - ");
  TSaidaStatus* wAnterior = TfrStatusProcesso::SetSaidaPadrao(&wSaida);
  TTela t(wPasta.Texto(), {1, 2, 3}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  TfrStatusProcesso::SetSaidaPadrao(wAnterior);
  EXPECT_EQ(wPasta.Arquivos(), (std::vector<std::string>{"SPED_CONTRIBUICOES_000001_032024.txt",
                                                         "SPED_CONTRIBUICOES_000002_032024.txt"}));
  EXPECT_EQ(Dialogos(wResp), std::vector<std::string>{"Arquivo(s) não gravado(s) da(s) empresa(s): 3."});
}

// A company that fails (its file's name is taken by a folder) stops the run: the first file stays,
// nothing of the second is left, and the message names the company and the reason.
TEST(ContribuicoesExportacao, FalhaNaSegundaMantemAPrimeiraENadaDaSegunda) {
  teste::TBancoTeste wBanco;
  for (int e : {1, 2, 3}) {
    CriaEmpresa(wBanco.Conexao(), e);
    SalvaParametros(e, 202301);
  }
  TPasta wPasta;
  fs::create_directories(wPasta.Caminho / "SPED_CONTRIBUICOES_000002_032024.txt" / "x");
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TTela t(wPasta.Texto(), {1, 2, 3}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  EXPECT_EQ(wPasta.Arquivos(), (std::vector<std::string>{"SPED_CONTRIBUICOES_000001_032024.txt",
                                                         "SPED_CONTRIBUICOES_000002_032024.txt"}));
  EXPECT_TRUE(fs::is_directory(wPasta.Caminho / "SPED_CONTRIBUICOES_000002_032024.txt"));
  const std::vector<std::string> d = Dialogos(wResp);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].rfind("Ocorreu um erro ao exportar o arquivo da empresa 2 - Empresa 2 Serviços Ltda!\rErro: ", 0), 0u)
      << d[0];
  EXPECT_EQ(t.Exp->GetArquivosGravados().size(), 1u);
}

// A folder that does not exist: no file, and the end never says the export succeeded.
TEST(ContribuicoesExportacao, PastaInexistenteNaoRelataSucesso) {
  teste::TBancoTeste wBanco;
  for (int e : {1, 2}) {
    CriaEmpresa(wBanco.Conexao(), e);
    SalvaParametros(e, 202301);
  }
  TPasta wPasta;
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TTela t(wPasta.Texto() + "nao_existe/", {1, 2}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  EXPECT_EQ(Dialogos(wResp), std::vector<std::string>{"Arquivo(s) não gravado(s) da(s) empresa(s): 1, 2."});
}

// The same two companies exported twice give the same files; each names only its own companies.
TEST(ContribuicoesExportacao, MesmaExecucaoDuasVezesArquivosIguais) {
  teste::TBancoTeste wBanco;
  for (int e : {1, 2}) {
    CriaEmpresa(wBanco.Conexao(), e);
    SalvaParametros(e, 202301);
  }
  TPasta wPasta1, wPasta2;
  for (TPasta* p : {&wPasta1, &wPasta2}) {
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(p->Texto(), {1, 2}, EncodeDate(2024, 3, 1));
    t.Exp->Execute();
  }
  ASSERT_EQ(wPasta1.Arquivos().size(), 2u);
  for (const std::string& a : wPasta1.Arquivos()) {
    EXPECT_EQ(wPasta1.Le(a), wPasta2.Le(a)) << a;
    ConfereTotais(Linhas(wPasta1.Le(a)));
  }
  // The second company's file names its own establishment alone.
  std::vector<std::string> w0140;
  for (const std::string& l : Linhas(wPasta1.Le("SPED_CONTRIBUICOES_000002_032024.txt")))
    if (l.rfind("|0140|", 0) == 0) w0140.push_back(l.substr(0, 8));
  EXPECT_EQ(w0140, std::vector<std::string>{"|0140|2|"});
}

// Block M from the DARF guides: the company's own guides, never those of an SCP filed apart.
TEST(ContribuicoesExportacao, BlocoMDosDarfsDaEmpresa) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  CriaEmpresa(c, 1);
  SalvaParametros(1, 202301);
  for (const char* s : {"insert into TTIPOIMPOSTO (BDCODTIPIMP, BDEXP, BDINATIVO) values (20, '06', 'FALSE')",
                        "insert into TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) values (2, '8109', 20)",
                        "insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODSIS, BDVARIACAO) values (1, 'PIS', 3, '01')",
                        "insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, BDCODREC, "
                        "BDVLRACUMULO, BDCODEMPSCP) values (1, 1, 202403, 123.45, 1, 2, 0, 0)"})
    c.ExecSQL(s);
  TPasta wPasta;
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TTela t(wPasta.Texto(), {1}, EncodeDate(2024, 3, 1));
  t.Exp->Execute();
  for (const std::string& m : t.Mensagens())
    EXPECT_EQ(m.rfind("Não foi encontrado o imposto referente a PIS", 0), std::string::npos) << m;
}

// A company under RET with an operation paid in the period and no block M assessment is told;
// with an operation of a unit out of RET, nothing is said.
TEST(ContribuicoesExportacao, OperacaoRetSemApuracaoDoBlocoM) {
  for (const char* wOpta : {"TRUE", "FALSE"}) {
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    CriaEmpresa(c, 1);
    SalvaParametros(1, 202301);
    c.ExecSQL("insert into OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDOPTANTERET, BDINDNATPJ, BDINDATIV) values (1, 202301, 'TRUE', 0, 1)");
    c.ExecSQL(std::string("insert into OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB,"
                          " BDOPTANTERET, BDDATADORET) values (1, 1, 1, '") +
              wOpta + "', 202301)");
    c.ExecSQL("insert into OKA_EMP_TMOVOPIMOBILIARIA_F200 (BDCODEMP, BDCHAVE, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB)"
              " values (1, 1, 1, 1)");
    c.ExecSQL("insert into OKA_EMP_TMOVOPIMOBI_F200_PGTO (BDCODEMP, BDCHAVE, BDORDEMPGTO, BDDATAPGTO) values"
              " (1, 1, 1, '2024-03-15')");
    TPasta wPasta;
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(wPasta.Texto(), {1}, EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    const std::vector<std::string> m = t.Mensagens();
    const bool wAvisou = std::find(m.begin(), m.end(),
                                   "Empresa 1 possui lançamento de operações imobiliárias RET e não foi realizado a "
                                   "apuração do Bloco M.") != m.end();
    EXPECT_EQ(wAvisou, std::string(wOpta) == "TRUE") << wOpta;
  }
}

// A block P run of a company obliged to the EFD-Reinf: the notice that block P is not filed; a run
// for the Reinf itself says nothing.
TEST(ContribuicoesExportacao, AvisoDoBlocoPParaEmpresaObrigadaAoReinf) {
  for (bool wReinf : {false, true}) {
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    CriaEmpresa(c, 1);
    SalvaParametros(1, 202301);
    c.ExecSQL("update TEMPRESAS set BDDATAOBRIGREINF = '2018-07-01' where BDCODEMP = 1");
    c.ExecSQL(std::string("insert into OKA_EMP_TBLOCOPGER (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDREINF,"
                          " BDCODCONFBLOCOP) values (1, 1, 202403, ") +
              (wReinf ? "TRUE" : "FALSE") + ", 1)");
    TPasta wPasta;
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(wPasta.Texto(), {1}, EncodeDate(2024, 3, 1));
    t.Exp->Execute();
    int wAvisos = 0;
    for (const std::string& m : t.Mensagens())
      if (m.rfind("Empresa: 1 Conforme NT EFD-Contribuições nº 007", 0) == 0) ++wAvisos;
    EXPECT_EQ(wAvisos, wReinf ? 0 : 1) << wReinf;
  }
}

// ---- the shared data source -----------------------------------------------------------------------

TEST(ContribuicoesDaoAgregado, CidadeIbgeEmpresasSCPEHistoricoDosProdutos) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  const int wEX = c.ConsultaSQL("select BDCODUF from TUF where BDSIGLAUF = 'EX'").at(0)[0].AsInteger();
  c.ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (9001, 'Exterior', " +
            std::to_string(wEX) + ", 0)");
  c.ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (9002, 'Cidade', 1, 120040)");
  CriaEmpresa(c, 1);
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (501, 'SCP 501')");
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (502, 'SCP 502')");
  c.ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (1, 1, 202001, 501)");
  c.ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (1, 2, 202001, 502)");
  // Product 10 was described otherwise in February 2024.
  c.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (1, '10', 'Parafuso', 'P10')");
  c.ExecSQL("insert into TCADPRO_REF (BDCODEMP, BDCODPROD, BDREFPROD, BDDESCPROD) values (1, '10', 202402, 'Prego')");
  c.ExecSQL("insert into TCADPRO_REF (BDCODEMP, BDCODPROD, BDREFPROD, BDDESCPROD) values (1, '10', 202401, 'Antigo')");

  TComponent wDono(nullptr);
  TSQLMGR* wSel = TSQLMGR::CreateMgr(&wDono);
  wSel->CommandText("select BDCODEMP, iif(BDCODEMP > 500, 'TRUE', 'FALSE') BDISSCP from TEMPRESAS"
                    " where BDCODEMP in (1, 501, 502) order by BDCODEMP");
  TDaoAgregado d(&wDono, {1, 501, 502}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), wSel);
  EXPECT_EQ(TFiltroEmpresas::Empresas(d.FWhereEmpSCP).Lista(), "501, 502");
  EXPECT_EQ(d.GetCidadeIBGE(9001, false), "9999999");
  EXPECT_EQ(d.GetCidadeIBGE(9002, false), "0120040");
  EXPECT_EQ(d.GetCidadeIBGE(9002, true), "9999999");
  EXPECT_EQ(d.GetCidadeIBGE(424242, false), "");
  EXPECT_EQ(TDaoAgregado::GetValorCur(Currency::FromRaw(12345000)), "1234.50");

  // The SCPs come as rows of their own, under their codes, with the ostensive company's data.
  d.SetDAOEmpresas();
  std::vector<int> wCodigos;
  for (d.FDAOEmpresa->First(); !d.FDAOEmpresa->Eof(); d.FDAOEmpresa->Next())
    wCodigos.push_back(d.FDAOEmpresa->FN("BDCODEMP").AsInteger());
  EXPECT_EQ(wCodigos, (std::vector<int>{1, 501, 502}));
  ASSERT_TRUE(d.FDAOEmpresa->SearchKey("BDCODEMP", {Variant(501)}));
  EXPECT_EQ(d.FDAOEmpresa->FN("BDNOMEMP").AsString(), "Empresa 1 Serviços Ltda");

  // The products as a TDaoProduto, whose history dataset it owns.
  EXPECT_TRUE(d.GetDaoProduto()->InheritsFrom("TDaoProduto"));
  TDAOFactory* wHistorico = d.FDAOProduto->GetDao0205();
  ASSERT_NE(wHistorico, nullptr);
  ASSERT_EQ(wHistorico->RecordCount(), 1);
  EXPECT_EQ(wHistorico->FN("BDDESCPROD").AsString(), "Prego");
  EXPECT_EQ(wHistorico->FN("BDCODSAIDA").AsString(), "P10");

  // The fixed assets come from the procedure over the run's companies (none produced yet), and the
  // RET option from the federal parameters in force.
  d.SetDaoBensLancamentos(false);
  EXPECT_TRUE(d.FDaoBens->IsEmpty());
  EXPECT_NE(d.FDaoBens->FindField("NAT_BC_CRED"), nullptr);
  c.ExecSQL("insert into OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDOPTANTERET, BDINDNATPJ, BDINDATIV) values (1, 202301, 'TRUE', 0, 1)");
  c.ExecSQL("insert into OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDOPTANTERET, BDINDNATPJ, BDINDATIV) values (1, 202405, 'FALSE', 0, 1)");
  TBlocoM wM(&wDono, &d);
  EXPECT_TRUE(wM.IsOptanteRET(1, EncodeDate(2024, 3, 1)));
  EXPECT_FALSE(wM.IsOptanteRET(1, EncodeDate(2024, 6, 1)));

  // Without SCPs, no SCP row.
  TSQLMGR* wSel2 = TSQLMGR::CreateMgr(&wDono);
  wSel2->CommandText("select BDCODEMP, 'FALSE' BDISSCP from TEMPRESAS where BDCODEMP = 1");
  TDaoAgregado d2(&wDono, {1}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), wSel2);
  EXPECT_TRUE(d2.FWhereEmpSCP.empty());
  d2.SetDAOEmpresas();
  EXPECT_EQ(d2.FDAOEmpresa->RecordCount(), 1);
}

// Revenue without contribution: CST 04, 06 to 09 and 05 at rate zero, by nature of revenue.
TEST(ContribuicoesBlocoM, ReceitaSemContribuicaoPorCstENatureza) {
  TComponent wDono(nullptr);
  TBlocoM m(&wDono, nullptr);
  m.SetDadosM400("5", "", Currency(), Currency(100));
  m.SetDadosM400("5", "", Currency::FromRaw(16500), Currency(100));  // 05 at 1.65: not taken
  m.SetDadosM400(" 6", "999", Currency(), Currency(50));
  m.SetDadosM400("06", "999", Currency(), Currency(25));
  m.SetDadosM400("01", "", Currency(), Currency(70));
  m.SetDadosM800("06", "12", Currency(), Currency(10));
  ASSERT_EQ(m.ListaM400().Count(), 2);
  auto* w05 = m.ListaM400().Objeto<TBlocoM_RegM400>(0);
  EXPECT_EQ(w05->CST_PIS, "05");
  EXPECT_EQ(w05->VL_TOT_REC, Currency(100));
  auto* w06 = m.ListaM400().Objeto<TBlocoM_RegM400>(1);
  EXPECT_EQ(w06->CST_PIS, "06");
  EXPECT_EQ(w06->VL_TOT_REC, Currency(75));
  ASSERT_EQ(w06->REG_M410.Count(), 1);
  EXPECT_EQ(w06->REG_M410.Objeto<TBlocoM_RegM410>(0)->NAT_REC, "999");
  EXPECT_EQ(w06->REG_M410.Objeto<TBlocoM_RegM410>(0)->VL_REC, Currency(75));
  ASSERT_EQ(m.ListaM800().Count(), 1);
  EXPECT_EQ(m.ListaM800().Objeto<TBlocoM_RegM800>(0)->REG_M810.Objeto<TBlocoM_RegM810>(0)->NAT_REC, "012");
  m.LimpaColecao();
  EXPECT_EQ(m.ListaM400().Count(), 0);
}

}  // namespace ExportacaoContribuicoesTest_
}  // namespace escrita::contribuicoes

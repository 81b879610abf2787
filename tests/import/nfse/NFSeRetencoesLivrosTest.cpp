// Notes with IR and PIS withheld imported from a layout's file into the company of the books
// scenario, whose plan has no account for those withholdings: confirmed through the review, and
// again, the books agree and each note's transaction balances, posted gross on both sides.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConsultaTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using namespace escrita::teste;

namespace NFSeRetencoesLivrosTest_ {

// The scenario's company in Itajaí, whose notes are read by the Assessor Público layout (39), its
// plan of inconsistency actions giving the scenario's participant as the services' default.
void PreparaEmpresaItajai(TConexaoBanco& c) {
  constexpr int cEmp = TCenarioLivros::cEmpresa;
  c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4208203, 'Itajaí', 24, 4208203)");
  c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4202008, 'Balneário Camboriú', 24, "
            "4202008)");
  c.ExecSQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDCODTERSER, BDESPECIESER, BDSERIESER, "
            "BDNUMERODOCUMENTOSER) VALUES (1, 'Plano', " + std::to_string(TCenarioLivros::cParticipante) +
            ", 'NFSE', 'A', -1)");
  c.ExecSQL("UPDATE TEMPRESAS SET BDCNPJEMP = '11.222.333/0001-81', BDIMEMP = '12.345-6', BDCODCID = 4208203, "
            "BDCODUF = 24, BDCODPLANOINCONS = 1 WHERE BDCODEMP = " + std::to_string(cEmp));
  c.ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) VALUES "
            "(4208203, 202001, 39, 0)");
  // The scenario's participant is not the company.
  c.ExecSQL("UPDATE TTERCEIRO SET BDCGCTER = '98.765.432/0001-98' WHERE BDCODTER = " +
            std::to_string(TCenarioLivros::cParticipante));
  c.ExecSQL("UPDATE TTERCEIRO_REF SET BDCGCTER = '98.765.432/0001-98' WHERE BDCODTER = " +
            std::to_string(TCenarioLivros::cParticipante));
}

TEST(NFSeRetencoesLivros, NotesWithIRAndPISWithheldOnAPlanWithoutTheirAccountsBalanceAndStayOneSet) {
  TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  TCenarioLivros wCenario(c);
  constexpr int cEmp = TCenarioLivros::cEmpresa;
  PreparaEmpresaItajai(c);

  const std::string wPasta = wBanco.Arquivo() + ".nfse";
  std::filesystem::create_directories(wPasta);
  const std::string wArquivo = wPasta + "/notas.xml";
  WriteFileBytes(wArquivo, ReadFileBytes(std::string(ESCRITA_FIXTURES_DIR) + "/nfse/assessorpublico/notas.xml"));

  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  std::vector<std::string> wRetidas;
  TPackagesUtil::RegistraTela("TfrImportacaoNFSeTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas));
  std::vector<std::string> wAntes;
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez == 0 ? "first run" : "second run");
    ImportaNFSeMarcoPelaRevisao(cEmp, {wArquivo});
    EXPECT_TRUE(wRetidas.empty()) << wRetidas.front();
    // The withheld amounts reached the entries.
    EXPECT_EQ(LinhasTextoColunas(c, "select s.BDNUMDOCINI, s.BDTIPLAN, i.BDVLRCONTAB, i.BDVLRIRSER from OKA_EMP_TMOVSER s join "
                        "OKA_EMP_TMOVSERITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where "
                        "s.BDCODEMP = 7 order by s.BDNUMDOCINI, s.BDTIPLAN"),
              (std::vector<std::string>{"10|0|1000|15,2", "10|1|1000|0", "11|0|1000|0", "12|0|1000|15"}));
    EXPECT_TRUE(LivrosConferem(c));
    EXPECT_TRUE(VinculosTemDono(c));
    const auto o = OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
    // Gross on both sides: the issued notes 10 and 12 customers against revenue (and their ISS), the
    // taken note 10 expense against the supplier; note 11, cancelled, posts nothing.
    const auto wLanc = wCenario.Lancamentos();
    EXPECT_EQ(wLanc, (std::vector<std::string>{"7 1130 3110 1000.00", "7 1130 3110 1000.00", "7 3120 2120 20.00",
                                               "7 3120 2120 20.00", "7 4110 2110 1000.00"}));
    if (wVez > 0) {
      EXPECT_EQ(wLanc, wAntes);
    }
    wAntes = wLanc;
  }
  TPackagesUtil::RemoveTela("TfrImportacaoNFSeTreeView");
  std::filesystem::remove_all(wPasta);
}

// What a run of the files of the company with a plan left: the database, the postings, the
// withholdings and deductions stored, and whether the run staged its service entries.
struct TRunPlano {
  std::map<std::string, std::vector<std::string>> Retrato;
  std::vector<std::string> Lancamentos;
  std::vector<std::string> Postagens;
  std::vector<std::string> Retencoes;
  bool Encenou = false;
};

// The rows of the postings, their links to the service items and their account updates, by what
// they post: the key of a posting among those of its note, the date and user of the write and the
// history plan are the path's own (the session's accounting writes them as it writes every kind).
constexpr const char* cPostagens =
    "select t.BDCODEMP, t.BDTRANSACAO, t.BDDEBITO, t.BDCREDITO, t.BDVALOR, t.BDDATA, t.BDTIPOLAN, t.BDTRANFECHADA, "
    "t.BDCODPLAPADRAO, v.BDCHAVESER, v.BDORDEM, v.BDFORMULA, v.BDCODEMPNAB, u.BDCODTPLA, u.BDTIPOLAN, "
    "u.BDCLASSIFBUSCA, u.BDCODPLANOONLINE, u.BDCHAVE from QNAB_EMPRESAS_TLAN t left join TOL_OKA_EMP_TMOVSER v on "
    "v.BDCHAVE = t.BDCHAVE and v.BDCODEMPNAB = t.BDCODEMP left join TOL_UPDATE_CONTA u on u.BDCODEMP = t.BDCODEMP "
    "and u.BDCHAVELAN = t.BDCHAVE order by 1, 2, 3, 4, 5, 10, 11, 12, 14";

// The files retencoes-1.xml and retencoes-2.xml imported twice through the review, with the
// service entries in packets of prPacote (0: held in memory), into the scenario's company, whose
// plan has accounts for the INSS and the IR withheld and none for the PIS, COFINS, CSLL and ISS
// withheld. Note 30, issued with every withholding, is in both files; 31 is issued and cancelled;
// 40 is taken with every withholding; 32 is issued without any.
TRunPlano ImportaComPacote(int prPacote) {
  SCOPED_TRACE("packet " + std::to_string(prPacote));
  TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  TCenarioLivros wCenario(c);
  wCenario.RegistraContasRetencaoIR();
  PreparaEmpresaItajai(c);
  // The company withholds the INSS of the services (its deductions).
  c.ExecSQL("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDRETINSS = 'TRUE' WHERE BDCODEMP = " +
            std::to_string(TCenarioLivros::cEmpresa));
  const std::string wPasta = wBanco.Arquivo() + ".nfse";
  std::filesystem::create_directories(wPasta);
  std::vector<std::string> wArquivos;
  for (const char* a : {"retencoes-1.xml", "retencoes-2.xml"}) {
    wArquivos.push_back(wPasta + "/" + a);
    WriteFileBytes(wArquivos.back(),
                   ReadFileBytes(std::string(ESCRITA_FIXTURES_DIR) + "/nfse/assessorpublico/" + a));
  }
  const TPacoteSessao wPacote(prPacote);
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  TRunPlano w;
  TRevisaoNFSeSemTela wRevisao(
      [&w](TLancamentoServicoMGR& prServicos) { w.Encenou = w.Encenou || prServicos.GetHugeFileForTpIntegracao(); });
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez == 0 ? "first run" : "second run");
    ImportaNFSeMarcoPelaRevisao(TCenarioLivros::cEmpresa, wArquivos);
    EXPECT_TRUE(wRevisao.Retidas().empty()) << wRevisao.Retidas().front();
    EXPECT_TRUE(LivrosConferem(c));
    EXPECT_TRUE(VinculosTemDono(c));
    const auto o = OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
    // Imported again, nothing is stored twice.
    const auto wRetrato = RetratoBanco(c);
    if (wVez > 0) {
      EXPECT_EQ(DiferencasRetrato(w.Retrato, wRetrato), "");
    }
    w.Retrato = wRetrato;
  }
  for (const char* t : {"QNAB_EMPRESAS_TLAN", "TOL_OKA_EMP_TMOVSER", "TOL_UPDATE_CONTA"}) w.Retrato.erase(t);
  w.Postagens = LinhasTextoColunas(c, cPostagens);
  std::filesystem::remove_all(wPasta);
  w.Lancamentos = wCenario.Lancamentos();
  w.Retencoes = LinhasTextoColunas(
      c, "select s.BDNUMDOCINI, s.BDTIPLAN, s.BDCODSITNF, r.BDVLRPIS, r.BDVLRCOFINS, r.BDVLRCSOCIAL, r.BDVLRIR, "
         "r.BDISSRET, d.BDRETINSS from OKA_EMP_TMOVSER s left join OKA_EMP_TMOVSERRET r on r.BDCODEMP = s.BDCODEMP "
         "and r.BDCHAVE = s.BDCHAVE left join OKA_EMP_TMOVSERDED d on d.BDCODEMP = s.BDCODEMP and d.BDCHAVE = "
         "s.BDCHAVE order by s.BDNUMDOCINI, s.BDTIPLAN");
  return w;
}

// Staged in packets of two, the run of a company with an on-line plan stores and posts what the
// run in memory does: where the plan has no account for a withholding the note posts gross on both
// sides for it, where it has one the withholding is posted and taken from what is received or paid.
TEST(NFSeRetencoesLivros, AStagedRunOfACompanyWithAPlanStoresAndPostsWhatTheRunInMemoryDoes) {
  const TRunPlano wMemoria = ImportaComPacote(0);
  const TRunPlano wSessao = ImportaComPacote(2);
  EXPECT_FALSE(wMemoria.Encenou);
  EXPECT_TRUE(wSessao.Encenou);
  EXPECT_EQ(DiferencasRetrato(wMemoria.Retrato, wSessao.Retrato), "");
  EXPECT_EQ(wSessao.Lancamentos, wMemoria.Lancamentos);
  EXPECT_EQ(wSessao.Postagens, wMemoria.Postagens);
  // The withholdings of the files reached the entries; the cancelled note has none.
  EXPECT_EQ(wMemoria.Retencoes, (std::vector<std::string>{"30|0|0|13|60|20|30|40|110", "31|0|2|-|-|-|-|-|-",
                                                           "32|0|0|-|-|-|-|-|-", "40|1|0|9,75|45|15|22,5|30|165"}));
  // Note 30 (issued): the revenue gross, the customer less the INSS and the IR, the INSS and the IR
  // recoverable, its ISS; note 32: one posting of both sides and its ISS; note 40 (taken): the
  // expense gross, the supplier less the INSS and the IR, the INSS and the IR payable; note 31,
  // cancelled, posts nothing.
  EXPECT_EQ(wMemoria.Lancamentos,
            (std::vector<std::string>{"7 0 2110 1312.50", "7 0 2130 165.00", "7 0 2140 22.50", "7 0 3110 2000.00",
                                      "7 1130 0 1860.00", "7 1130 3110 800.00", "7 1140 0 110.00", "7 1150 0 30.00",
                                      "7 3120 2120 16.00", "7 3120 2120 40.00", "7 4110 0 1500.00"}));
}

}  // namespace NFSeRetencoesLivrosTest_

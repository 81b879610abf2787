// Notes with IR and PIS withheld imported from a layout's file into the company of the books
// scenario, whose plan has no account for those withholdings: confirmed through the review, and
// again, the books agree and each note's transaction balances, posted gross on both sides.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using namespace escrita::teste;

namespace NFSeRetencoesLivrosTest_ {

std::vector<std::string> Linhas(TConexaoBanco& c, const std::string& prSQL) {
  std::vector<std::string> r;
  for (const auto& l : c.ConsultaSQL(prSQL)) {
    std::string w;
    for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
    r.push_back(w);
  }
  return r;
}

TEST(NFSeRetencoesLivros, NotesWithIRAndPISWithheldOnAPlanWithoutTheirAccountsBalanceAndStayOneSet) {
  TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  TCenarioLivros wCenario(c);
  constexpr int cEmp = TCenarioLivros::cEmpresa;
  // The scenario's company in Itajaí, whose notes are read by the Assessor Público layout (39).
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
    TComponent wDono(nullptr);
    auto* i = new TImportacaoNFSe(&wDono, tdNFSe, false, false, true, 0);
    i->FCodEmp = cEmp;
    i->SetDataIni(EncodeDate(2024, 3, 1));
    i->SetDataFim(EncodeDate(2024, 3, 31));
    i->FDiretorioArquivos = {{wArquivo, nullptr, 0}};
    i->IniciaProcesso();
    EXPECT_TRUE(wRetidas.empty()) << wRetidas.front();
    // The withheld amounts reached the entries.
    EXPECT_EQ(Linhas(c, "select s.BDNUMDOCINI, s.BDTIPLAN, i.BDVLRCONTAB, i.BDVLRIRSER from OKA_EMP_TMOVSER s join "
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

}  // namespace NFSeRetencoesLivrosTest_

// The registry text imports (complementary information and observations) on a copy of the template
// database: lines staged in the registry's session, repetitions in a packet, codes that follow the
// non-blank lines, short lines refused with their number, the review confirming into the registry,
// a second run (nothing doubles) and another company's run, and the ledger and orphan checks after
// each confirm.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/headers/Observacao.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/uImportacaoCadInfComplementaresMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace ImportacaoCadTextosTest_ {

class CadTextos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::vector<std::string> FRetidas;
  // Rows of the registry manager handed to the review, as it received them (before it confirmed).
  std::vector<std::string> FNaRevisao;
  bool FConfirma = true;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  std::vector<std::string> Linhas(const std::string& s) { return teste::LinhasComoTexto(Con(), s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (" + std::to_string(e) + ", 'Empresa')");
    for (const char* t : {"TfrImportacaoCadInfComplementaresTreeView", "TfrImportacaoCadObservacaoTreeView"})
      TPackagesUtil::RegistraTela(t, [this](const TPedidoTela& p) {
        if (FConfirma) ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &FRetidas)(p);
      });
  }
  void TearDown() override {
    for (const char* t : {"TfrImportacaoCadInfComplementaresTreeView", "TfrImportacaoCadObservacaoTreeView"})
      TPackagesUtil::RemoveTela(t);
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  std::string Arquivo(const std::vector<std::string>& prLinhas) {
    std::string t;
    for (const auto& l : prLinhas) t += l + "\r\n";
    static int n = 0;
    const auto wCaminho = teste::PastaDoProcesso() / ("cadtexto" + std::to_string(++n) + ".txt");
    std::ofstream(wCaminho, std::ios::binary) << t;
    return wCaminho.string();
  }
  template <class TMgr>
  std::vector<std::string> Importa(int prEmp, const std::string& prArquivo, std::unique_ptr<TMgr>* prMgr = nullptr) {
    FRetidas.clear();
    std::unique_ptr<TMgr> m(TMgr::CreateMgr(nullptr));
    m->setTipoImportacaoAutomatica(tiaTrovo);
    m->SetCodEmp(prEmp);
    m->SetArquivo(prArquivo);
    m->Execute();
    std::vector<std::string> w;
    for (const auto& i : m->GetInconsistencias()->Itens()) w.push_back(i.FMensagem);
    if (prMgr) *prMgr = std::move(m);
    return w;
  }
};

TEST_F(CadTextos, ComplementaryInformationIsStagedOncePerCodeAndTextAndStoredOnce) {
  const std::string a = Arquivo({"01,\"Mercadoria isenta, conforme RICMS\"", "01,Mercadoria isenta", "02,Mercadoria isenta",
                                 "01,Mercadoria isenta", "", "03", "\"04\",\"Frete por conta do destinatário\""});
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    std::unique_ptr<TImportacaoCadInfComplementaresMGR> m;
    FConfirma = false;
    const auto f = Importa(1, a, &m);
    // A comma inside the quotes splits the value: "Mercadoria isenta" under 01 (twice: once), under 02.
    EXPECT_EQ(f, std::vector<std::string>{"Linha 6: 1 valor, o leiaute pede 2; a linha não foi importada."});
    EXPECT_EQ(m->GetLinhasPreparadas(), 3);
    EXPECT_EQ(m->GetLinhasLidas(), 7);
    FConfirma = true;
    Importa<TImportacaoCadInfComplementaresMGR>(1, a);
    EXPECT_EQ(Linhas("select BDCODEMP, BDCODINFCOM, BDDESCINFCOM, BDCODTIPO from OKA_BASE_TCADINFCOM order by 2, 3"),
              (std::vector<std::string>{"1|01|Mercadoria isenta|129", "1|02|Mercadoria isenta|129",
                                        "1|04|Frete por conta do destinatário|129"}));
    ConfereLivros();
  }
  // Company 0: the rows are shared (no company).
  Importa<TImportacaoCadInfComplementaresMGR>(0, Arquivo({"09,Texto de todas"}));
  EXPECT_EQ(Linhas("select coalesce(BDCODEMP, -1) from OKA_BASE_TCADINFCOM where BDCODINFCOM = '09'"),
            std::vector<std::string>{"-1"});
  ConfereLivros();
}

TEST_F(CadTextos, ObservationCodesFollowTheNonBlankLinesAndARepeatedTextUpdatesItsRow) {
  std::unique_ptr<TImportacaoCadObservacaoMGR> m;
  FConfirma = false;
  const auto f = Importa(1, Arquivo({"A1,Primeira observação,0", "", "A2,Segunda,1", "A3,Primeira observação,2",
                                     "A4,Sem tipo", "A5,Tipo ruim,x"}),
                         &m);
  EXPECT_EQ(f, (std::vector<std::string>{
                   "Linha 5: 2 valores, o leiaute pede 3; a linha não foi importada.",
                   "Linha 6: Valor não numérico no campo tipo da observação: x; a linha não foi importada."}));
  // The packet is sent: the session holds the rows (the repeated text kept the first line's code).
  EXPECT_EQ(Linhas("select BDCODOBS, BDCODEXP, BDNOMEOBS, BDTIPOOBS, BDCODTIPO from TMP_OKA_BASE_TOBSERVACAO_TEMP "
                   "where BDSESSAO = " + std::to_string(m->GetObservacoes()->GetSessaoImp()) + " order by 1"),
            (std::vector<std::string>{"1|A3|Primeira observação|2|128", "2|A2|Segunda|1|128"}));
}

TEST_F(CadTextos, ObservationsAreStoredOnceForEachCompany) {
  const std::string a = Arquivo({"A1,Primeira observação,0", "A2,Segunda,1"});
  for (int wEmp : {1, 1, 2}) {
    SCOPED_TRACE(wEmp);
    EXPECT_EQ(Importa<TImportacaoCadObservacaoMGR>(wEmp, a), std::vector<std::string>{});
    ConfereLivros();
  }
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODEXP, BDNOMEOBS, BDTIPOOBS, BDCODTIPO from OKA_BASE_TOBSERVACAO order by 1, 2"),
            (std::vector<std::string>{"1|A1|Primeira observação|0|128", "1|A2|Segunda|1|128",
                                      "2|A1|Primeira observação|0|128", "2|A2|Segunda|1|128"}));
  EXPECT_EQ(Linhas("select count(distinct BDCODOBS) from OKA_BASE_TOBSERVACAO"), std::vector<std::string>{"4"});
}

}  // namespace ImportacaoCadTextosTest_
}  // namespace escrita

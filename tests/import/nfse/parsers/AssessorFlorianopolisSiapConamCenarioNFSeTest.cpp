// The Assessor Público, Florianópolis, Siap and Conam (text) files imported for the company of the
// books scenario (its on-line accounting plan and the natures of a service taken and rendered),
// its city linked to the layout, as a user runs the NFS-e import, confirmed through the review:
// each note one entry of its side, posted as the same service staged and confirmed by the scenario
// kit's import; again, nothing doubles; the other company of the plan, which the files do not
// name, gets nothing and leaves the first company's entries alone; the ledger and orphan checks
// after each run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../NFSeDuplos.h"
#include "NFSeLeituraTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
using namespace escrita::teste;

namespace AssessorFlorianopolisSiapConamCenarioNFSeTest_ {

constexpr int cEmp = TCenarioLivros::cEmpresa;
constexpr int cOutra = TCenarioLivros::cEmpresaDestino;

struct TCasoCenario {
  const char* Nome;
  int Leiaute;  // the ISS code of the company's city (21: its own layout)
  int Cidade;   // the IBGE code of the company's city
  const char* NomeCidade;
  int UF;       // its state's code
  const char* Inscricao;  // the company's municipal registration
  const char* Arquivo;
  // The same notes as the scenario kit stages them: taken or rendered, number, value and ISS.
  std::vector<TDocumentoCenario> Documentos;
  // number|kind|nature of each stored entry's item.
  std::vector<std::string> Entradas;
};

TDocumentoCenario Servico(bool prPrestado, const char* prNumero, const char* prValor, const char* prISS) {
  TDocumentoCenario d;
  d.Saida = prPrestado;
  d.Servico = true;
  d.Numero = prNumero;
  d.Data = EncodeDate(2024, 3, 5);
  d.Itens.push_back({1,
                     prPrestado ? TCenarioLivros::cNaturezaServicoPrestado : TCenarioLivros::cNaturezaServicoTomado,
                     prValor, 0, {}, prISS});
  return d;
}

// The company of the scenario in Itajaí (SC), its registration, its city's link to the layout and
// the service defaults of its import (as "escrita empresa nfse" leaves them); the other company of
// the plan in the same city with another CNPJ.
void PreparaEmpresas(TConexaoBanco& c, const TCasoCenario& k) {
  const std::string wCidade = std::to_string(k.Cidade), wUF = std::to_string(k.UF);
  c.ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (" + wCidade + ", '" + k.NomeCidade +
            "', " + wUF + ", " + wCidade + ")");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Padrao', '111.444.777-35')");
  c.ExecSQL("insert into OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDCODTERSER, BDESPECIESER, BDSERIESER, "
            "BDNUMERODOCUMENTOSER) values (1, 'Plano', 46, 'NFSE', 'A', -1)");
  // (The other company has a registration of its own.)
  for (auto [wEmp, wCNPJ] : {std::pair{cEmp, "11.222.333/0001-81"}, std::pair{cOutra, "44.555.666/0001-99"}})
    c.ExecSQL(std::string("update TEMPRESAS set BDCNPJEMP = '") + wCNPJ + "', BDIMEMP = '" +
              (wEmp == cEmp ? std::string(k.Inscricao) : std::string("98765")) +
              "', BDCODCID = " + wCidade + ", BDCODUF = " + wUF + ", BDCODPLANOINCONS = 1 where BDCODEMP = " +
              std::to_string(wEmp));
  c.ExecSQL("insert into OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) values (" + wCidade +
            ", 202001, " + std::to_string(k.Leiaute) + ", 0)");
}

std::vector<std::string> Entradas(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL("select s.BDNUMDOCINI, s.BDTIPLAN, i.BDCODNAT from OKA_EMP_TMOVSER s join "
                                     "OKA_EMP_TMOVSERITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where "
                                     "s.BDCODEMP = " + std::to_string(prEmp) + " order by s.BDNUMDOCINI, s.BDTIPLAN"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString());
  return w;
}

void Confere(TConexaoBanco& c) {
  EXPECT_TRUE(LivrosConferem(c));
  EXPECT_TRUE(VinculosTemDono(c));
  const auto o = OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

// One run of the NFS-e import of the file for the company, confirmed through the review.
void Importa(int prEmp, const std::string& prArquivo) {
  TComponent wDono(nullptr);
  auto* i = new TImportacaoNFSe(&wDono, tdNFSe, false, false, true, 0);
  i->FCodEmp = prEmp;
  i->SetDataIni(EncodeDate(2024, 3, 1));
  i->SetDataFim(EncodeDate(2024, 4, 30));
  i->FDiretorioArquivos.clear();
  i->FDiretorioArquivos.push_back({prArquivo, nullptr, 0});
  i->IniciaProcesso();
}

const std::vector<TCasoCenario>& Casos() {
  static const std::vector<TCasoCenario> w = {
      // 20 rendered with its ISS, 21 taken without ISS: parties of the company's state, nothing
      // withheld.
      {"Assessor Público",
       39,
       4208203,
       "Itajaí",
       24,
       "",
       "assessorpublico/cenario.xml",
       {Servico(true, "20", "1000", "20"), Servico(false, "21", "500", "0")},
       {"20|0|5933000", "21|1|1933000"}},
      // The city's own layout: a note taken from a provider of the city (the plan posts no ISS of a
      // service taken).
      {"Florianópolis",
       21,
       4205407,
       "Florianópolis",
       24,
       "",
       "florianopolis/tomada.xml",
       {Servico(false, "80", "200", "0")},
       {"80|1|1933000"}},
      // A taken note of the company's municipal registration, in cents.
      {"Siap",
       35,
       4106902,
       "Curitiba",
       18,
       "123",
       "siap/tomada.xml",
       {Servico(false, "41", "300", "0")},
       {"41|1|1933000"}},
      // The text form of Conam: note 10 of two providers of the company's city, two entries.
      {"Conam (texto)",
       23,
       3509502,
       "Campinas",
       26,
       "",
       "conam/cenario.txt",
       {Servico(false, "10", "300", "0"), Servico(false, "10", "400", "0")},
       {"10|1|1933000", "10|1|1933000"}},
  };
  return w;
}

TEST(NFSeCenarioLivros, EachNoteOfTheFilesPostsAsTheScenarioKitsImportOfTheSameService) {
  for (const TCasoCenario& k : Casos()) {
    SCOPED_TRACE(k.Nome);
    // The same services through the scenario kit's import and confirmation.
    std::vector<std::string> wPeloKit;
    {
      TBancoTeste wBanco;
      TCenarioLivros c(wBanco.Conexao());
      int wChave = 61;
      for (TDocumentoCenario d : k.Documentos) {
        d.Chave = wChave++;
        c.ImportaEConfirma(d);
        EXPECT_TRUE(c.Mensagens().empty()) << c.Mensagens().front();
      }
      wPeloKit = c.Lancamentos();
      Confere(wBanco.Conexao());
    }
    ASSERT_FALSE(wPeloKit.empty());

    TBancoTeste wBanco;
    TConexaoBanco& C = wBanco.Conexao();
    TCenarioLivros c(C);
    PreparaEmpresas(C, k);
    TRespondedorRoteiro wRoteiro;
    TInstalaRespondedor wInstala(wRoteiro);
    std::vector<std::string> wRetidas;
    TPackagesUtil::RegistraTela("TfrImportacaoNFSeTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas));
    const std::string a = ArquivoNFSe("", k.Arquivo);
    Importa(cEmp, a);
    EXPECT_TRUE(wRetidas.empty()) << wRetidas.front();
    for (const TDialogo& d : wRoteiro.Dialogos()) ADD_FAILURE() << d.FMensagem;
    EXPECT_TRUE(wRoteiro.ListasMostradas().empty()) << wRoteiro.ListasMostradas().front();
    EXPECT_EQ(Entradas(C, cEmp), k.Entradas);
    EXPECT_EQ(c.Lancamentos(), wPeloKit);
    Confere(C);
    // Again: nothing doubles.
    Importa(cEmp, a);
    EXPECT_EQ(Entradas(C, cEmp), k.Entradas);
    EXPECT_EQ(c.Lancamentos(), wPeloKit);
    Confere(C);
    // The other company of the plan: the file does not name it.
    Importa(cOutra, a);
    EXPECT_TRUE(Entradas(C, cOutra).empty());
    EXPECT_EQ(Entradas(C, cEmp), k.Entradas);
    EXPECT_EQ(c.Lancamentos(), wPeloKit);
    Confere(C);
    TPackagesUtil::RemoveTela("TfrImportacaoNFSeTreeView");
  }
}

}  // namespace AssessorFlorianopolisSiapConamCenarioNFSeTest_

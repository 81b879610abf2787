// The Assessor Público, Florianópolis, Siap, Conam (text), IPM (XML and text), Barueri (text),
// Indaiatuba (fixed columns), EGOVERNE (XML), SimplISS (its own reader's text), NFS-e Brasil,
// NFSeGiap, ARISS, 4R Sistemas, Jaraguá do Sul (recognised) and Thema files imported
// for the company of the books scenario (its on-line accounting plan and the natures of a service
// taken and rendered), its city linked to the layout, as a user runs the NFS-e import confirmed
// through the review, and as the unattended run does (the run confirms what it staged): each note
// one entry of its side, posted as the same service staged and confirmed by the scenario kit's
// import; again, nothing doubles; the other company of the plan, which the files do not name, gets
// nothing and leaves the first company's entries alone; the ledger and orphan checks after each
// run.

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
  // The registries the layout reads that the database brings (the IPM document types and tax
  // situations).
  std::vector<std::string> Registros = {};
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
  for (const std::string& r : k.Registros) c.ExecSQL(r);
}

std::vector<std::string> Entradas(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL("select s.BDNUMDOCINI, s.BDTIPLAN, i.BDCODNAT from OKA_EMP_TMOVSER s join "
                                     "OKA_EMP_TMOVSERITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE where "
                                     "s.BDCODEMP = " + std::to_string(prEmp) + " order by s.BDNUMDOCINI, s.BDTIPLAN"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + (l[2].IsNull() ? std::string("-") : l[2].AsString()));
  return w;
}

void Confere(TConexaoBanco& c) {
  EXPECT_TRUE(LivrosConferem(c));
  EXPECT_TRUE(VinculosTemDono(c));
  const auto o = OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
}

// One run of the NFS-e import of the file for the company: confirmed through the review, or
// unattended as the scheduler and "escrita importar nfse" run it (the run confirms what it staged).
void Importa(int prEmp, const std::string& prArquivo, bool prDesacompanhada) {
  TComponent wDono(nullptr);
  auto* i = new TImportacaoNFSe(&wDono, tdNFSe, false, prDesacompanhada, !prDesacompanhada, 0);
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
      // IPM (code 6) in Chapecó: a note taken in the XML form (its provider the party, taken in an
      // unattended run too); a note rendered and one taken in the text form, read by the layout's
      // manager with the registries of document types and tax situations.
      {"IPM (XML)",
       6,
       4204202,
       "Chapecó",
       24,
       "",
       "ipm/cenario.xml",
       {Servico(false, "201", "500", "0")},
       {"201|1|1933000"}},
      {"IPM (texto)",
       6,
       4204202,
       "Chapecó",
       24,
       "",
       "ipm/cenario.txt",
       {Servico(true, "2001", "1000", "20"), Servico(false, "3101", "800", "0")},
       {"2001|0|5933000", "3101|1|1933000"},
       {"insert into OKA_BASE_TTABTIPODOCIPM (BDTIPODOC, BDCODCID, BDREFERENCIA, BDCODTIPODOCEXP, BDDESCRICAO) values "
        "(31, 4204202, 202001, '1', 'Nota fiscal de serviço eletrônica')",
        "insert into OKA_BASE_TTABSITTRIBIPM (BDCODSIT, BDCODSITEXP, BDABREVIACAO, BDDESCRICAO) values (1, '0', 'TI', "
        "'Tributada integralmente')"}},
      // Barueri's own layout: the text file of notes issued under the company's registration.
      {"Barueri (texto)",
       21,
       3505708,
       "Barueri",
       26,
       "123.456-7",
       "barueri/cenario.txt",
       {Servico(true, "000201", "1000", "20")},
       {"000201|0|5933000"}},
      // Indaiatuba's own layout, the fixed-column form of the company's registration padded to 9.
      {"Indaiatuba (colunas fixas)",
       21,
       3520509,
       "Indaiatuba",
       26,
       "1234567",
       "indaiatuba/cenario.txt",
       {Servico(true, "101", "1000", "50")},
       {"101|0|5933000"}},
      // EGOVERNE in Guarulhos: one report of a note rendered and a note taken from a provider of the
      // city.
      {"EGOVERNE (XML)",
       37,
       3518800,
       "Guarulhos",
       26,
       "",
       "egoverne/cenario.xml",
       {Servico(true, "701", "1000", "20"), Servico(false, "702", "500", "0")},
       {"701|0|5933000", "702|1|1933000"}},
      // Code 17 goes to the SimplISS manager, which reads its own text export.
      {"SimplISS (texto)",
       17,
       4204202,
       "Chapecó",
       24,
       "",
       "simpliss-leitor/cenario.txt",
       {Servico(true, "101", "1000", "20")},
       {"101|0|5933000"}},
      // The notes the company took in the NFS-e Brasil, NFSeGiap, ARISS and 4R Sistemas files (4R:
      // note 10 of two providers, two entries).
      {"NFS-e Brasil", 33, 3509502, "Campinas", 26, "", "nfsebrasil/tomada.xml", {Servico(false, "77", "500", "0")},
       {"77|1|1933000"}},
      // (The NFSeGiap, ARISS and Jaraguá do Sul notes were rendered in Santa Catarina: a company of the
      // state.)
      {"NFSeGiap", 34, 4208203, "Itajaí", 24, "", "nfsegiap/tomada.xml", {Servico(false, "88", "500", "0")},
       {"88|1|1933000"}},
      {"ARISS", 36, 4208203, "Itajaí", 24, "", "ariss/tomada.xml", {Servico(false, "99", "500", "0")},
       {"99|1|1933000"}},
      {"4R Sistemas",
       20,
       3509502,
       "Campinas",
       26,
       "",
       "4rsistemas/tomada.txt",
       {Servico(false, "10", "500", "0"), Servico(false, "10", "300", "0")},
       {"10|1|1933000", "10|1|1933000"}},
      // The Jaraguá do Sul export, for a company whose city links no layout (code 0): its layout is
      // recognised and the city's own layout reads it.
      {"Jaraguá do Sul", 0, 4208203, "Itajaí", 24, "", "jaraguadosul/tomada.csv", {Servico(false, "60", "500", "0")},
       {"60|1|1933000"}},
      // Thema (code 19) in São Leopoldo: its flat export, a note rendered and one taken from a
      // provider of the city.
      {"Thema", 19, 4318705, "São Leopoldo", 23, "", "thema/cenario.xml",
       {Servico(true, "20", "1000", "20"), Servico(false, "21", "500", "0")}, {"20|0|5933000", "21|1|1933000"}},
      // Its Abrasf files, read by the document reader: a note rendered and one taken.
      {"Thema (Abrasf)", 19, 4318705, "São Leopoldo", 23, "", "thema/cenario-abrasf.xml",
       {Servico(true, "30", "1000", "20"), Servico(false, "31", "500", "0")}, {"30|0|5933000", "31|1|1933000"}},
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

    for (const bool wDesacompanhada : {false, true}) {
      SCOPED_TRACE(wDesacompanhada ? "unattended" : "through the review");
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
      Importa(cEmp, a, wDesacompanhada);
      EXPECT_TRUE(wRetidas.empty()) << wRetidas.front();
      for (const TDialogo& d : wRoteiro.Dialogos()) ADD_FAILURE() << d.FMensagem;
      EXPECT_TRUE(wRoteiro.ListasMostradas().empty()) << wRoteiro.ListasMostradas().front();
      EXPECT_EQ(Entradas(C, cEmp), k.Entradas);
      EXPECT_EQ(c.Lancamentos(), wPeloKit);
      Confere(C);
      // Again: nothing doubles.
      Importa(cEmp, a, wDesacompanhada);
      EXPECT_EQ(Entradas(C, cEmp), k.Entradas);
      EXPECT_EQ(c.Lancamentos(), wPeloKit);
      Confere(C);
      // The other company of the plan: the file does not name it.
      Importa(cOutra, a, wDesacompanhada);
      EXPECT_TRUE(Entradas(C, cOutra).empty());
      EXPECT_EQ(Entradas(C, cEmp), k.Entradas);
      EXPECT_EQ(c.Lancamentos(), wPeloKit);
      Confere(C);
      TPackagesUtil::RemoveTela("TfrImportacaoNFSeTreeView");
    }
  }
}

}  // namespace AssessorFlorianopolisSiapConamCenarioNFSeTest_

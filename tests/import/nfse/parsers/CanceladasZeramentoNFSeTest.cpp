// A cancelled note keeps its values unless the company zeroes cancelled notes (the parsers'
// ZerarCanc): the IPM XML note whose situation is "C", and the Abrasf note cancelled by the
// confirmation of its "CompNfse" (the Belo Horizonte and Balneário Camboriú complements). Either way
// the note stays cancelled.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Abrasf.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
using namespace escrita::teste;

namespace CanceladasZeramentoNFSeTest_ {

// A Belo Horizonte note of the company cancelled by its confirmation, as the city's query answers.
const char* const cAbrasfConfirmada =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ConsultarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse><CompNfse>"
    "<InfNfse Id=\"nfse884\"><Numero>884</Numero><CodigoVerificacao>BH884Q</CodigoVerificacao>"
    "<DataEmissao>2024-05-10T09:30:00</DataEmissao>"
    "<Servico><Valores><ValorServicos>1500.00</ValorServicos><ValorDeducoes>0.00</ValorDeducoes>"
    "<ValorPis>9.75</ValorPis><ValorCofins>45.00</ValorCofins><ValorIr>22.50</ValorIr><ValorCsll>15.00</ValorCsll>"
    "<IssRetido>2</IssRetido><ValorIss>75.00</ValorIss><BaseCalculo>1500.00</BaseCalculo><Aliquota>5.00</Aliquota>"
    "</Valores><ItemListaServico>1701</ItemListaServico><CodigoMunicipio>3106200</CodigoMunicipio></Servico>"
    "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj></IdentificacaoPrestador>"
    "<RazaoSocial>Empresa Prestadora Ltda</RazaoSocial></PrestadorServico>"
    "<TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj></IdentificacaoTomador>"
    "<RazaoSocial>Cliente Mineiro S/A</RazaoSocial></TomadorServico></InfNfse>"
    "<Confirmacao><Pedido><InfPedidoCancelamento><CodigoCancelamento>2</CodigoCancelamento>"
    "</InfPedidoCancelamento></Pedido><DataHora>2024-05-12T14:05:00</DataHora></Confirmacao>"
    "</CompNfse></ListaNfse></ConsultarNfseResposta>\n";

struct TCasoZeramento {
  const char* Nome;
  const char* Classe;
  const char* Complemento;  // the Abrasf complement attached ("": none)
  bool Zera;                // the parser's ZerarCanc
  const char* Numero;
  Currency Valor, ISS, PIS;  // what the note keeps
};

class CanceladasZeramento : public ::testing::TestWithParam<TCasoZeramento> {};

TEST_P(CanceladasZeramento, TheCancelledNoteKeepsItsValuesUnlessZeroed) {
  const TCasoZeramento& k = GetParam();
  std::string wArquivo;
  if (*k.Complemento) {
    const auto d = escrita::teste::PastaDoProcesso() / "canczera";
    std::filesystem::create_directories(d);
    wArquivo = (d / "bh.xml").string();
    std::ofstream(wArquivo, std::ios::binary) << cAbrasfConfirmada;
  } else {
    wArquivo = ArquivoNFSe("ipm", "emitida-cancelada.xml");
  }
  TLeituraNFSe r;
  LeNFSe(r, k.Classe, {wArquivo}, cCNPJEmpresaNFSe, [&k](TObjNFSeImport& p) {
    p.FZerarCanc = k.Zera;
    if (*k.Complemento) {
      auto& a = dynamic_cast<TObjNFSEImport_Abrasf&>(p);
      a.FOnComplementoNF = fComplementoAbrasf(a, k.Complemento);
    }
  });
  ASSERT_GT(r.Notas.Count(), 0) << (r.Incons.empty() ? "" : r.Incons[0]);
  // The IPM note is its first record (the others are its installments).
  const TNF_SERV* p = *k.Complemento ? &r.Nota(k.Numero) : const_cast<TListaNotasNFSe&>(r.Notas).Busca("0000000001");
  ASSERT_NE(p, nullptr);
  const TNF_SERV& n = *p;
  EXPECT_EQ(n.wNrDocInicial, k.Numero);
  EXPECT_EQ(n.wSitucaoSped, "02");
  EXPECT_EQ(n.wSITDOCSPED, 2);
  EXPECT_EQ(n.wTipoNFGISS, "2");
  EXPECT_EQ(n.wVlrPISRet, k.PIS);
  EXPECT_EQ(n.wVlrContabil, k.Valor);
  EXPECT_EQ(n.wValorISSQN, k.ISS);
  if (*k.Complemento) {
    EXPECT_EQ(n.wSituacaoISS, "C");
    EXPECT_EQ(n.wDtAnulacao, "20240512");
    std::filesystem::remove(wArquivo);
  }
}

const TCasoZeramento cCasos[] = {
    // The first item: 600.00 at 2 % on its base less its share of the note's discount.
    {"IpmKept", "TObjNFSEImport_IPM", "", false, "101", Currency::Parse("600"), Currency::Parse("10.8"),
     Currency::Parse("6.5")},
    {"IpmZeroed", "TObjNFSEImport_IPM", "", true, "101", Currency(), Currency(), Currency()},
    {"BeloHorizonteKept", "TObjNFSEImport_Abrasf", "BeloHorizonte", false, "884", Currency::Parse("1500"),
     Currency::Parse("75"), Currency::Parse("9.75")},
    {"BeloHorizonteZeroed", "TObjNFSEImport_Abrasf", "BeloHorizonte", true, "884", Currency(), Currency(), Currency()},
    {"BalnearioCamboriuKept", "TObjNFSEImport_Abrasf", "BalnearioCamboriu", false, "884", Currency::Parse("1500"),
     Currency::Parse("75"), Currency::Parse("9.75")},
    {"BalnearioCamboriuZeroed", "TObjNFSEImport_Abrasf", "BalnearioCamboriu", true, "884", Currency(), Currency(),
     Currency()},
};

INSTANTIATE_TEST_SUITE_P(Casos, CanceladasZeramento, ::testing::ValuesIn(cCasos),
                         [](const auto& i) { return std::string(i.param.Nome); });

}  // namespace CanceladasZeramentoNFSeTest_

// The document reader of Abrasf notes: the parser base's document loop reading the "CompNfse"
// elements of a file without the layout's own notes (prefix "tc:"), the reader called directly on
// small documents (whose note it is, keys, numbers, values, the cancelled flag, the Abrasf 2 shape
// of a declaration) and the caller's city look-up by mode.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Abrasf.h"
#include "import/nfse/parsers/uObjNFSeImport_AbrasfDocumento.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
using namespace escrita::teste;

namespace AbrasfDocumentoNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

// A layout read by the document loop whose own note element is "NotaPropria": the Abrasf attempt
// as the layout asks for it, with a complement that marks the notes it saw.
class TLeitorDocumentoTeste : public TObjNFSeImport {
public:
  TLeitorDocumentoTeste(TComponent* prOwner, bool prTentarAbrasf) : TObjNFSeImport(prOwner) {
    SetFormatoImp(tfXML);
    SetNodeXML("NotaPropria");
    FTentar_Abrasf = prTentarAbrasf;
    wComplementoAbrasf = [this](TXMLX_Node* n, TListaNotasNFSe&, TListaPessoasNFSe&, TListaNotasNFSe&, TNF_SERV& prNota) {
      FComplementados.push_back(prNota.wNrDocInicial + "@" + (n ? n->FTagName : std::string()));
    };
  }
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override {
    TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
    ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
  }
  std::vector<std::string> FComplementados;
};

struct TLeituraDocumento {
  TComponent Dono{nullptr};
  TListaNotasNFSe Notas;
  TListaPessoasNFSe Pessoas;
  TListaNotasNFSe Canceladas;
  TListaArquivosNFSe Arquivos;
  TLeitorDocumentoTeste* Leitor = nullptr;
  const TNF_SERV* Nota(const std::string& prChave) { return Notas.Busca(prChave); }
};

void LeDocumento(TLeituraDocumento& r, const std::string& prArquivo, bool prTentar,
                 const std::string& prCNPJ = cCNPJEmpresaNFSe) {
  r.Leitor = new TLeitorDocumentoTeste(&r.Dono, prTentar);
  r.Arquivos = {{prArquivo, 0}};
  r.Leitor->FListArqs = &r.Arquivos;
  r.Leitor->pSetEmpresa(1, 0, prCNPJ, Currency(), "", 0);
  r.Leitor->FProduto = "SERV";
  r.Leitor->FSerie = "U";
  r.Leitor->ExtrairDados(r.Notas, r.Pessoas, r.Canceladas);
}

TEST(AbrasfDocumento, TheDocumentLoopReadsAConsultationsNotesUnderTheTcPrefix) {
  TLeituraDocumento r;
  LeDocumento(r, ArquivoNFSe("abrasf-tc", "consulta.xml"), true);
  ASSERT_EQ(r.Notas.Count(), 2) << (r.Leitor->FListaIncons.empty() ? "" : r.Leitor->FListaIncons[0]);
  // The note of neither company (555) is passed over without a message.
  EXPECT_TRUE(r.Leitor->FListaIncons.empty()) << r.Leitor->FListaIncons[0];

  // Issued: the provider's punctuated CNPJ under IdentificacaoPrestador/CpfCnpj is the company's.
  const TNF_SERV* e = r.Nota("_101");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->wTipoLancSP, "E");
  EXPECT_EQ(e->wTipoLancISSQN, "E");
  EXPECT_EQ(e->wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e->wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e->wNrDocInicial, "101");
  EXPECT_EQ(e->wDtEmissao, "20240510");
  EXPECT_EQ(e->wDtExecucaoServ, "20240510");
  EXPECT_EQ(e->wSerie, "RPS1");
  EXPECT_EQ(e->wChaveNFSe, "AB12&CD");
  EXPECT_EQ(e->wESpecie, "NFS-e");
  EXPECT_EQ(e->wIndicador, "N");
  EXPECT_EQ(e->wCondicao, "V");
  EXPECT_EQ(e->wProduto, "SERV");
  EXPECT_EQ(e->wCodAtvSer, "14.01");
  EXPECT_EQ(e->wSitucaoSped, "00");
  EXPECT_EQ(e->wTipoNFGISS, "1");
  // 1,100 with an unconditional discount of 100 over a base of 1,000: the value is 1,000 and
  // nothing is left outside the base; a rate written as a fraction is a percentage.
  EXPECT_EQ(e->wVlrContabil, C("1000"));
  EXPECT_EQ(e->wVlrDesconto, C("100"));
  EXPECT_EQ(e->wBaseISSQN, C("1000"));
  EXPECT_EQ(e->wAliqISSQN, C("2"));
  EXPECT_EQ(e->wValorISSQN, C("20"));
  EXPECT_EQ(e->wValorIRRF, C("15"));
  EXPECT_EQ(e->wVlrOutras, Currency());
  EXPECT_EQ(e->wReducISSQN, Currency());
  EXPECT_EQ(e->wVlrISSRet, Currency());
  EXPECT_EQ(e->wCodCidNota, "4205407");
  EXPECT_EQ(e->wUFNota, "SC");

  // Taken: the provider's CNPJ straight under IdentificacaoPrestador; keyed by provider and number.
  const TNF_SERV* t = r.Nota("45997418000153_7001");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->wTipoLancSP, "R");
  EXPECT_EQ(t->wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t->wFornecedor, "45997418000153");
  EXPECT_EQ(t->wIndicador, "S");
  EXPECT_EQ(t->wVlrContabil, C("2000"));
  EXPECT_EQ(t->wVlrISSRet, C("60"));
  EXPECT_EQ(t->wTipoNFGISS, "5");
  EXPECT_EQ(t->wVlrINSS, C("220"));
  EXPECT_EQ(t->wAliqISSQN, C("3"));
  EXPECT_EQ(t->wCodAtvSer, "7.02");
  // The provider's city from the generating body, its state from its address.
  EXPECT_EQ(t->wCodCidNota, "4205407");
  EXPECT_EQ(t->wUFNota, "SC");

  // The other parties as persons.
  ASSERT_EQ(r.Pessoas.Count(), 2);
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->bdEHCLIENTE);
  EXPECT_EQ(c->bdTIPOPESSOA, 0);
  EXPECT_EQ(c->bdNOME, "Cliente Abrasf SA");
  EXPECT_EQ(c->bdAPELIDO, "Cliente Abrasf SA");
  EXPECT_EQ(c->bdENDERECO, "Av Brasil,200");
  EXPECT_EQ(c->bdBAIRRO, "Estreito");
  EXPECT_EQ(c->bdCEP, "88070000");
  EXPECT_EQ(c->bdUF, "SC");
  EXPECT_EQ(c->bdIE, "ISENTO");
  EXPECT_EQ(c->bdFONE, "4833334444");
  EXPECT_EQ(c->bdEMAIL, "fiscal@cliente.com.br");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("45997418000153");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_EQ(f->bdNOME, "Construtora Prestadora Ltda");
  // The district written in the street after the word BAIRRO.
  EXPECT_EQ(f->bdENDERECO, "Rua das Palmeiras ");
  EXPECT_EQ(f->bdBAIRRO, " Jardim,5");

  // The layout's complement saw each note of the company, with its InfNfse.
  EXPECT_EQ(r.Leitor->FComplementados, (std::vector<std::string>{"101@InfNfse", "7001@InfNfse"}));
}

// With the prefix "tc:" an element written without it is not found: the same consultation written
// unprefixed has no note of the company; and without the Abrasf attempt the loop reads none at all.
TEST(AbrasfDocumento, ThePrefixAndTheAttemptDecideWhatIsRead) {
  const struct {
    const char* Arquivo;
    bool Tentar;
    int Notas;
  } wCasos[] = {{"consulta.xml", true, 2}, {"sem-prefixo.xml", true, 0}, {"consulta.xml", false, 0}};
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string(k.Arquivo) + (k.Tentar ? " with the attempt" : " without it"));
    TLeituraDocumento r;
    LeDocumento(r, ArquivoNFSe("abrasf-tc", k.Arquivo), k.Tentar);
    EXPECT_EQ(r.Notas.Count(), k.Notas);
    EXPECT_EQ(r.Pessoas.Count(), k.Notas);
    // A file where nothing of the layout was met says so.
    if (!k.Tentar) {
      ASSERT_EQ(r.Leitor->FListaIncons.size(), 1u);
      EXPECT_NE(r.Leitor->FListaIncons[0].find("Nenhuma nota deste leiaute"), std::string::npos);
    }
  }
}

// ---- the reader called on one element

std::string Nota(const std::string& prNumero, const std::string& prPrestador, const std::string& prTomador,
                 const std::string& prResto = "", const std::string& prTomadorResto = "") {
  return "<CompNfse><Nfse><InfNfse><Numero>" + prNumero + "</Numero><DataEmissao>2024-06-03T08:00:00</DataEmissao>" +
         prResto + "<PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>" + prPrestador +
         "</Cnpj></CpfCnpj></IdentificacaoPrestador><RazaoSocial>Prestador " + prPrestador +
         "</RazaoSocial></PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>" + prTomador +
         "</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>Tomador</RazaoSocial>" + prTomadorResto +
         "</TomadorServico></InfNfse></Nfse></CompNfse>";
}

struct TDireto {
  TComponent Dono{nullptr};
  TObjNFSeImport* Parser = new TObjNFSeImport(&Dono);
  TListaNotasNFSe Notas;
  TListaPessoasNFSe Pessoas;
  TListaNotasNFSe Canceladas;
  int Chave = 0;
  TOpcoesAbrasfDocumento Opcoes;
  TDireto() { Opcoes.CNPJEmpresa = cCNPJEmpresaNFSe; }
  void Le(const std::string& prXML) {
    TXMLX_Doc d;
    d.LoadFromText(prXML);
    pAdicionaNotaAbrasf(*Parser, d.FNode, Chave, Notas, Pessoas, Canceladas, Opcoes);
  }
};

// A foreign note leaves the note list as it was, even when a note of the company has its number;
// the counter counts it all the same. Two providers' note 10 stay two notes.
TEST(AbrasfDocumento, ForeignNotesLeaveTheListsAsTheyWereAndProvidersKeepTheirOwnNumbers) {
  TDireto r;
  r.Le(Nota("10", cCNPJEmpresaNFSe, cCNPJOutroNFSe, "<ValoresNfse><BaseCalculo>100.00</BaseCalculo></ValoresNfse>"));
  ASSERT_EQ(r.Notas.Count(), 1);
  const std::string wAntes = r.Notas.Item(0).fReturnObjectToJSon();
  r.Le(Nota("10", "45997418000153", cCNPJOutroNFSe, "<ValoresNfse><BaseCalculo>999.00</BaseCalculo></ValoresNfse>"));
  EXPECT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Notas.Item(0).fReturnObjectToJSon(), wAntes);
  EXPECT_EQ(r.Pessoas.Count(), 1);
  EXPECT_EQ(r.Chave, 2);
  // Taken from two providers under one number.
  r.Le(Nota("10", cCNPJOutroNFSe, cCNPJEmpresaNFSe));
  r.Le(Nota("10", "45997418000153", cCNPJEmpresaNFSe));
  EXPECT_EQ(r.Notas.Count(), 3);
  EXPECT_NE(r.Notas.Busca(std::string(cCNPJOutroNFSe) + "_10"), nullptr);
  EXPECT_NE(r.Notas.Busca("45997418000153_10"), nullptr);
  EXPECT_EQ(r.Chave, 4);
  // An element without "Nfse" is not a note: nothing, not even counted.
  r.Le("<CompNfse><Outra/></CompNfse>");
  EXPECT_EQ(r.Chave, 4);
}

TEST(AbrasfDocumento, FifteenCharacterNumbersAreShortenedUnlessKept) {
  const struct {
    const char* Numero;
    bool Manter;
    const char* Esperado;
  } wCasos[] = {{"202400000000123", false, "202400123"},
                {"202400000000123", true, "202400000000123"},
                {"20240000000123", false, "20240000000123"},
                {"2024000000000123", false, "2024000000000123"}};
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string(k.Numero) + (k.Manter ? " kept" : ""));
    TDireto r;
    r.Opcoes.ManterNRDocOriginal = k.Manter;
    r.Le(Nota(k.Numero, cCNPJEmpresaNFSe, cCNPJOutroNFSe));
    ASSERT_EQ(r.Notas.Count(), 1);
    EXPECT_EQ(r.Notas.Item(0).wNrDocInicial, k.Esperado);
    EXPECT_EQ(r.Notas.Item(0).wNrDocFinal, k.Esperado);
  }
}

// A note the caller found cancelled keeps the note's totals and gets the cancelled situation; its
// values element adds only the part outside the base.
TEST(AbrasfDocumento, ACancelledNoteKeepsItsTotalsAndOnlyTheSplitOfItsValues) {
  TDireto r;
  r.Opcoes.Cancelada = true;
  r.Le(Nota("30", cCNPJEmpresaNFSe, cCNPJOutroNFSe,
            "<ValoresNfse><BaseCalculo>400.00</BaseCalculo><Aliquota>5</Aliquota><ValorIss>20.00</ValorIss>"
            "</ValoresNfse><Servico><Valores><ValorServicos>500.00</ValorServicos><ValorIr>7.50</ValorIr>"
            "<ValorIssRetido>20.00</ValorIssRetido></Valores><ItemListaServico>107</ItemListaServico></Servico>"));
  ASSERT_EQ(r.Notas.Count(), 1);
  const TNF_SERV& n = r.Notas.Item(0);
  EXPECT_EQ(n.wSitucaoSped, "02");
  EXPECT_EQ(n.wTipoRecolhimento, "C");
  EXPECT_EQ(n.wBaseISSQN, C("400"));
  EXPECT_EQ(n.wValorISSQN, C("20"));
  EXPECT_EQ(n.wAliqISSQN, C("5"));
  EXPECT_EQ(n.wVlrContabil, Currency());
  EXPECT_EQ(n.wValorIRRF, Currency());
  EXPECT_EQ(n.wVlrISSRet, Currency());
  EXPECT_EQ(n.wCodAtvSer, "1.07");
}

// The Abrasf 2 shape: the service, the taker and a second issue date under the declaration.
TEST(AbrasfDocumento, TheDeclarationsServiceAndTakerAreRead) {
  TDireto r;
  r.Le("<CompNfse><Nfse><InfNfse><Numero>88</Numero><CodigoVerificacao>K</CodigoVerificacao>"
       "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj></IdentificacaoPrestador></PrestadorServico>"
       "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><DataEmissao>2024-07-09</DataEmissao>"
       "<Servico><Valores><ValorServicos>300.00</ValorServicos><BaseCalculo>250.00</BaseCalculo>"
       "<Aliquota>500</Aliquota><IssRetido>1</IssRetido><ValorIss>12.50</ValorIss></Valores>"
       "<ItemListaServico>1706</ItemListaServico></Servico>"
       "<Tomador><IdentificacaoTomador><CpfCnpj><Cpf>529.982.247-25</Cpf></CpfCnpj></IdentificacaoTomador>"
       "<RazaoSocial>Joana Tomadora</RazaoSocial><Endereco><Uf>RS</Uf><CodigoMunicipio>4318705</CodigoMunicipio>"
       "</Endereco></Tomador></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>");
  ASSERT_EQ(r.Notas.Count(), 1);
  const TNF_SERV& n = r.Notas.Item(0);
  EXPECT_EQ(n.wTipoLancSP, "E");
  EXPECT_EQ(n.wIdCliente, "52998224725");
  EXPECT_EQ(n.wDtEmissao, "20240709");
  EXPECT_EQ(n.wTipoNotaITJ, "B");
  EXPECT_EQ(n.wSitDocumento, "N");
  EXPECT_EQ(n.wCodAtvSer, "17.06");
  // 300 over a base of 250 at 5 % (written 500): 50 outside the base, reduction of a sixth.
  EXPECT_EQ(n.wVlrContabil, C("300"));
  EXPECT_EQ(n.wAliqISSQN, C("5"));
  EXPECT_EQ(n.wVlrOutras, C("50"));
  EXPECT_EQ(n.wReducISSQN, C("16.6667"));
  EXPECT_EQ(n.wVlrISSRet, C("12.50"));
  EXPECT_EQ(n.wTipoNFGISS, "5");
  EXPECT_EQ(n.wUFNota, "RS");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("52998224725");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdTIPOPESSOA, 1);
  EXPECT_EQ(p->bdNOME, "Joana Tomadora");
}

// The caller's city look-up: the name of a known code (mode 2), the state of a person written
// without one (mode 3) and the code of a city written only by name (mode 1).
TEST(AbrasfDocumento, TheCityLookUpIsAskedByMode) {
  TDireto r;
  std::vector<std::string> wPedidos;
  r.Parser->FOnTrataCidade = [&](const std::string& prCidade, const std::string& prUF, const std::string& prIBGE,
                                 std::string& prModo) -> std::string {
    wPedidos.push_back(prModo + ":" + prCidade + "/" + prUF + "/" + prIBGE);
    static const std::map<std::string, std::string> cRespostas = {
        {"2:4318705", "São Leopoldo"}, {"3:4318705", "RS"}, {"1:Novo Hamburgo", "4313409"}, {"2:4313409", "Novo Hamburgo"}};
    auto it = cRespostas.find(prModo + ":" + (prModo == "1" ? prCidade : prIBGE));
    return it == cRespostas.end() ? std::string() : it->second;
  };
  r.Le(Nota("1", cCNPJEmpresaNFSe, cCNPJOutroNFSe, "",
            "<Endereco><Endereco>Rua A</Endereco><Numero>1</Numero><CodigoMunicipio>4318705</CodigoMunicipio></Endereco>"));
  r.Le(Nota("2", cCNPJEmpresaNFSe, "45997418000153", "",
            "<Endereco><Endereco>Rua B</Endereco><Numero>2</Numero><CodigoMunicipio>0</CodigoMunicipio>"
            "<Municipio>Novo Hamburgo</Municipio><Uf>RS</Uf></Endereco>"));
  ASSERT_EQ(r.Notas.Count(), 2);
  const TCLIENTES_FORNECEDORES* a = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->bdNOMCID, "São Leopoldo");
  EXPECT_EQ(a->bdUF, "RS");
  EXPECT_EQ(r.Notas.Busca("_1")->wUFNota, "RS");
  EXPECT_EQ(r.Notas.Busca("_1")->wCodCidNota, "4318705");
  const TCLIENTES_FORNECEDORES* b = r.Pessoas.Busca("45997418000153");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->bdNOMCID, "Novo Hamburgo");
  EXPECT_EQ(r.Notas.Busca("_2")->wCodCidNota, "4313409");
  EXPECT_EQ(wPedidos, (std::vector<std::string>{"2://4318705", "3://4318705", "1:Novo Hamburgo/RS/0", "2://4313409"}));
}

}  // namespace AbrasfDocumentoNFSeTest_

namespace AbrasfDocumentoNFSeTest_ {

// The Abrasf parser's reader asks the same look-up: the name of the taker's city (mode 2), a city
// written by name only (mode 1), the state of a person written without one (mode 3) and, when the
// parser takes the note's city from the service, its state and the entry's city code (modes 3, 0).
TEST(AbrasfDocumento, TheAbrasfParserAsksTheCityLookUpByModeToo) {
  const auto d = escrita::teste::PastaDoProcesso() / "abrasf-cidades";
  std::filesystem::create_directories(d);
  const std::string wArquivo = (d / "cidades.xml").string();
  std::ofstream(wArquivo, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ListaNfse>"
      << Nota("1", cCNPJEmpresaNFSe, cCNPJOutroNFSe,
              "<Servico><Valores><ValorServicos>100.00</ValorServicos></Valores><CodigoMunicipio>4205407"
              "</CodigoMunicipio></Servico>",
              "<Endereco><Endereco>Rua A</Endereco><Numero>1</Numero><CodigoMunicipio>4318705</CodigoMunicipio>"
              "</Endereco>")
      << Nota("2", cCNPJEmpresaNFSe, "45997418000153",
              "<Servico><Valores><ValorServicos>100.00</ValorServicos></Valores></Servico>",
              "<Endereco><Endereco>Rua B</Endereco><Numero>2</Numero><CodigoMunicipio>0</CodigoMunicipio>"
              "<Municipio>Novo Hamburgo</Municipio><Uf>RS</Uf></Endereco>")
      << "</ListaNfse>";
  for (bool wCidadeNota : {false, true}) {
    SCOPED_TRACE(wCidadeNota ? "note's city from the service" : "persons only");
    std::vector<std::string> wPedidos;
    TLeituraNFSe r;
    LeNFSe(r, "TObjNFSEImport_Abrasf", {wArquivo}, cCNPJEmpresaNFSe, [&](TObjNFSeImport& p) {
      dynamic_cast<TObjNFSEImport_Abrasf&>(p).wObterCidadeNota = wCidadeNota;
      p.FOnTrataCidade = [&](const std::string& prCidade, const std::string& prUF, const std::string& prIBGE,
                             std::string& prModo) -> std::string {
        wPedidos.push_back(prModo + ":" + prCidade + "/" + prUF + "/" + prIBGE);
        static const std::map<std::string, std::string> cRespostas = {
            {"2:4318705", "São Leopoldo"}, {"3:4318705", "RS"}, {"1:Novo Hamburgo", "4313409"},
            {"2:4313409", "Novo Hamburgo"}, {"3:4205407", "SC"}, {"0:4205407", "8105"}};
        auto it = cRespostas.find(prModo + ":" + (prModo == "1" ? prCidade : prIBGE));
        return it == cRespostas.end() ? std::string() : it->second;
      };
    });
    ASSERT_EQ(r.Notas.Count(), 2) << (r.Incons.empty() ? "" : r.Incons[0]);
    const TCLIENTES_FORNECEDORES* a = r.Pessoas.Busca(cCNPJOutroNFSe);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->bdNOMCID, "São Leopoldo");
    EXPECT_EQ(a->bdUF, "RS");
    EXPECT_EQ(a->bdCODCID, "4318705");
    const TCLIENTES_FORNECEDORES* b = r.Pessoas.Busca("45997418000153");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bdCODCID, "4313409");
    EXPECT_EQ(b->bdNOMCID, "Novo Hamburgo");
    const TNF_SERV& n = r.Nota("1");
    EXPECT_EQ(n.wUFNota, wCidadeNota ? "SC" : "RS");
    EXPECT_EQ(n.wCodCidNota, wCidadeNota ? "8105" : "4318705");
    std::vector<std::string> wEsperados = {"2://4318705", "3://4318705"};
    if (wCidadeNota) wEsperados.insert(wEsperados.end(), {"3://4205407", "0://4205407"});
    wEsperados.insert(wEsperados.end(), {"1:Novo Hamburgo/RS/0", "2://4313409"});
    EXPECT_EQ(wPedidos, wEsperados);
  }
  std::filesystem::remove_all(d);
}

}  // namespace AbrasfDocumentoNFSeTest_

namespace AbrasfDocumentoNFSeTest_ {

// Without a look-up the person's city is named by the office's city registry; a code the registry
// does not hold leaves it unnamed; without a database the name stays empty and the note is read.
TEST(AbrasfDocumento, WithoutALookUpTheCityRegistryNamesThePersonsCity) {
  auto Le = [](TDireto& r) {
    r.Le(Nota("1", cCNPJEmpresaNFSe, cCNPJOutroNFSe, "",
              "<Endereco><Endereco>Rua A</Endereco><Numero>1</Numero><CodigoMunicipio>4314902</CodigoMunicipio>"
              "<Uf>RS</Uf></Endereco>"));
    r.Le(Nota("2", cCNPJEmpresaNFSe, "45997418000153", "",
              "<Endereco><Endereco>Rua B</Endereco><Numero>2</Numero><CodigoMunicipio>4399999</CodigoMunicipio>"
              "<Uf>RS</Uf></Endereco>"));
  };
  {
    TDireto r;
    Le(r);
    ASSERT_EQ(r.Notas.Count(), 2);
    EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOMCID, "");
  }
  TBancoTeste b;
  b.Conexao().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (4314902, 'Porto Alegre', 23, "
                      "4314902)");
  TDireto r;
  Le(r);
  ASSERT_EQ(r.Notas.Count(), 2);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOMCID, "Porto Alegre");
  EXPECT_EQ(r.Pessoas.Busca("45997418000153")->bdNOMCID, "");
  EXPECT_EQ(r.Notas.Busca("_1")->wCodCidNota, "4314902");
}

}  // namespace AbrasfDocumentoNFSeTest_

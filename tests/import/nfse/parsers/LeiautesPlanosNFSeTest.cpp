// The flat XML layouts read with the XMLX reader: SMART4SIS, eNOTA, Tributos Municipais, ISS EL,
// Metropolis Web, Lençóis Paulista, Bauru, PRODEST, Governa and Joinville, and the recognition of
// Joinville and São Paulo files.

#include <gtest/gtest.h>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_JoinvilleXMLX.h"
#include "import/nfse/parsers/uObjNFSeImport_ProdestGoverna.h"
#include "import/nfse/parsers/uObjNFSeImport_SIGISS_Cecam.h"

namespace escrita::teste {
namespace {

TEST(Smart4sisNFSe, ServicosSituacaoEAtividade) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_SMART4SIS", {ArquivoNFSe("smart4sis", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3);  // "nota" in lower case is not a note of the layout
  const TNF_SERV& a = r.Nota("101");
  EXPECT_EQ(a.wVlrContabil, Currency(290));  // quantity 0 counts 1: 100 - 10, then 2 x 100
  EXPECT_EQ(a.wVlrDesconto, Currency(10));
  EXPECT_EQ(a.wBaseISSQN, Currency(290));
  EXPECT_EQ(a.wCodAtvUnico, "105");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wVlrISSRet, Currency(5.8));
  EXPECT_EQ(a.wVlrINSS, Currency(11));
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bdUF, "SC");
  EXPECT_EQ(p->bdENDERECO, "Rua das Flores, 10");
  EXPECT_EQ(p->bdCEP, "89201000");
  EXPECT_EQ(r.Nota("102").wSitucaoSped, "02");  // "Cancelada"
  EXPECT_EQ(r.Nota("102").wIdCliente, "Consumidor Final");  // a taker without document: its name
  EXPECT_EQ(r.Nota("103").wSitucaoSped, "00");  // "CANCELADA": the test is "Can" with case
}

TEST(ENotaNFSe, SituacaoELados) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_ISS_eNOTA", {ArquivoNFSe("iss_enota", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& t = r.Nota("7");
  EXPECT_EQ(t.wFornecedor, cCNPJOutroNFSe);  // taken: the provider is the counterpart
  EXPECT_EQ(t.wIdCliente, "11.222.333/0001-81");
  EXPECT_EQ(t.wDtEmissao, "20240305");
  EXPECT_EQ(t.wValorISSQN, Currency(30));
  EXPECT_EQ(t.wCodServ, "0107");
  EXPECT_EQ(r.Pessoas.Busca("12.345.678/0001-95")->bdENDERECO, "Rua A, 5");
  const TNF_SERV& e = r.Nota("8");
  EXPECT_EQ(e.wSitucaoSped, "");  // "estado" X keeps the default situation
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);  // no provider document: the company's note
  EXPECT_TRUE(r.Pessoas.Busca("52998224725"));
  EXPECT_EQ(r.Nota("9").wSitucaoSped, "02");
}

TEST(TributosMunicipaisNFSe, CodigoDeServicoEPessoa) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_TRIBUTOSMUNICIPAIS", {ArquivoNFSe("tributosmunicipais", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& e = r.Nota("21");
  EXPECT_EQ(e.wCodAtvUnico, "01.07");
  EXPECT_EQ(e.wCodAtvSer, "6201501");
  EXPECT_EQ(e.wVlrContabil, Currency(500));
  EXPECT_EQ(e.wValorISSQN, Currency(10));
  EXPECT_EQ(e.wAliqISSQN, Currency(2));
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdENDERECO, "Rua B, 7");
  const TNF_SERV& t = r.Nota("22");
  EXPECT_EQ(t.wCodAtvUnico, "01.07");  // written with its dot: kept
  EXPECT_EQ(t.wSitucaoSped, "02");
  EXPECT_EQ(t.wDtAnulacao, "20240308");
  EXPECT_EQ(r.Pessoas.Busca("99888777000166")->bdNOME, "Fornecedor");
}

TEST(IssElNFSe, RetencaoELocal) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_ISS_EL", {ArquivoNFSe("issel", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& e = r.Nota("31");
  EXPECT_EQ(e.wVlrISSRet, Currency(10));  // IssRetido 2
  EXPECT_EQ(e.wBaseISSQN, Currency(200));
  EXPECT_EQ(e.wNomeCidNota, "Vila Velha");
  EXPECT_EQ(e.wCodAtvUnico, "0702");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bdENDERECO, "Rua C, 3");
  EXPECT_EQ(p->bdIM, "77");
  const TNF_SERV& t = r.Nota("32");
  EXPECT_TRUE(t.wVlrISSRet.IsZero());  // IssRetido 1
  EXPECT_EQ(t.wSitucaoSped, "02");
  EXPECT_EQ(t.wVlrContabil, Currency(80));  // a cancelled note keeps its values
  EXPECT_EQ(t.wNomeCidNota, "");
}

TEST(MetropolisNFSe, MunicipioEChaves) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_METROPOLISWEB", {ArquivoNFSe("metropolis", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& e = r.Nota("41");
  EXPECT_EQ(e.wVlrISSRet, Currency(5));
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);  // CNPJ only: keyed by it
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->bdUF, "SP");  // no "(": the first two characters, no city
  EXPECT_EQ(c->bdNOMCID, "");
  EXPECT_EQ(c->bdENDERECO, "Rua D, 9");
  EXPECT_EQ(r.Nota("42").wSitucaoSped, "02");
  EXPECT_EQ(r.Nota("42").wVlrContabil, Currency(60));
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("99888777000166");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->bdNOME, "Fornecedor");
  EXPECT_EQ(f->bdUF, "PR");
  EXPECT_EQ(f->bdNOMCID, "Curitiba");
}

TEST(LencoisNFSe, SituacaoPrimeiraNotaEEmpresa) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_Lencois_XMLX", {ArquivoNFSe("lencois", "notas.xml")});
  EXPECT_TRUE(r.Incons.empty());  // another company's note is skipped silently
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& e = r.Nota("51");
  EXPECT_EQ(e.wVlrContabil, Currency(300));  // the first note of the number stays
  EXPECT_EQ(e.wDtEmissao, "20240305");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wCodAtv, "0107");
  EXPECT_EQ(e.wCodCidNota, "3506003");
  const TNF_SERV& t = r.Nota("52");
  EXPECT_EQ(t.wSitucaoSped, "");  // Situacao 7: defaults, amounts kept
  EXPECT_EQ(t.wVlrContabil, Currency(40));
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wFornecedor, cCNPJOutroNFSe);
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_TRUE(r.Pessoas.Busca(cCNPJOutroNFSe)->bdEHCLIENTE || r.Pessoas.Busca(cCNPJOutroNFSe)->bdEHFORNECEDOR);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdCNPJCPF, "12.345.678/0001-95");
}

TEST(BauruNFSe, ValoresExteriorERecusa) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Bauru_XMLX", {ArquivoNFSe("bauru", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 1);
  const TNF_SERV& e = r.Nota("61");
  EXPECT_EQ(e.wVlrContabil, Currency(1500));
  EXPECT_TRUE(e.wValorISSQN.IsZero());  // empty
  EXPECT_EQ(e.wAliqISSQN, Currency(2));
  EXPECT_EQ(e.wUFNota, "EX");
  EXPECT_EQ(e.wSerie, "A");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bdTIPOPESSOA, 2);
  // Junk in an amount refuses that note only, with its field.
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("ValorServicos"), std::string::npos) << r.Incons[0];
}

TEST(ProdestNFSe, DataDescontoEAliquota) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_PRODEST_XMLX", {ArquivoNFSe("prodest", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& a = r.Nota("71");
  EXPECT_EQ(a.wDtEmissao, "20240302");  // competence month, issue day
  EXPECT_TRUE(a.wVlrDesconto.IsZero());  // discounts above the total: none
  EXPECT_EQ(a.wVlrContabil, Currency(1000));
  EXPECT_TRUE(a.wVlrOutras.IsZero());
  EXPECT_EQ(a.wAliqISSQN, Currency(2));  // no ITENS: ISS x 100 / base
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOME, "Cliente Acao");
  const TNF_SERV& b = r.Nota("72");
  EXPECT_EQ(b.wDtEmissao, "20240229");  // February has no day 31: its last day
  EXPECT_EQ(b.wVlrContabil, Currency(450));
  EXPECT_EQ(b.wVlrOutras, Currency(50));
  EXPECT_EQ(b.wAliqISSQN, Currency(2.5));
  EXPECT_EQ(b.wCodAtvSer, "0702");
  EXPECT_EQ(r.Nota("73").wSitucaoSped, "02");
  EXPECT_TRUE(r.Nota("73").wVlrContabil.IsZero());

  TLeituraNFSe d;
  LeNFSe(d, "TObjNFSeImport_PRODEST_XMLX", {ArquivoNFSe("prodest", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSeImport_PRODEST_XMLX&>(p).SetTagDataNF("0"); });
  EXPECT_EQ(d.Nota("71").wDtEmissao, "20240402");
}

// The ISS the client withholds: ISSQNCliente, or the note's ISS when ImpostoRetido says so.
TEST(ProdestNFSe, IssRetidoPeloCliente) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_PRODEST_XMLX", {ArquivoNFSe("prodest", "retidas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  EXPECT_EQ(r.Nota("91").wVlrISSRet, Currency(125));
  EXPECT_EQ(r.Nota("91").wValorISSQN, Currency(125));
  EXPECT_EQ(r.Nota("92").wVlrISSRet, Currency(50));
  EXPECT_TRUE(r.Nota("93").wVlrISSRet.IsZero());
}

TEST(ProdestNFSe, ArquivoDeOutraEmpresa) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_PRODEST_XMLX", {ArquivoNFSe("prodest", "notas.xml"), ArquivoNFSe("prodest", "outra.xml")},
         cCNPJEmpresaNFSe, [](TObjNFSeImport& p) { p.FExibirMensagens = false; });
  EXPECT_EQ(r.Notas.Count(), 0);
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("outra.xml' não pertence a esta empresa!"), std::string::npos) << r.Incons[0];
}

TEST(GovernaNFSe, BaseReducaoECancelada) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Governa_XMLX", {ArquivoNFSe("governa", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& a = r.Nota("81");
  EXPECT_EQ(a.wBaseISSQN, Currency(1000));  // base 0, ISS 50 at 5
  EXPECT_EQ(a.wVlrContabil, Currency(1000));
  EXPECT_EQ(a.wVlrISSRet, Currency(50));
  EXPECT_EQ(a.wCodAtvSer, "101");
  EXPECT_EQ(a.wUFNota, "PR");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOME, "Cliente Acao");
  const TNF_SERV& c = r.Nota("82");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_TRUE(c.wVlrContabil.IsZero());
  EXPECT_EQ(c.wTipoLancSP, "R");
  EXPECT_EQ(c.wCodAtvSer, "");  // no " -"

  TLeituraNFSe d;
  LeNFSe(d, "TObjNFSeImport_Governa_XMLX", {ArquivoNFSe("governa", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSeImport_Governa_XMLX&>(p).FEmp_ReducISSQN = Currency(40); });
  const TNF_SERV& e = d.Nota("83");
  EXPECT_EQ(e.wBaseISSQN, Currency(600));
  EXPECT_EQ(e.wValorISSQN, Currency(12));
  EXPECT_EQ(e.wVlrOutras, Currency(400));
  EXPECT_EQ(e.wReducISSQN, Currency(40));

  TLeituraNFSe o;
  LeNFSe(o, "TObjNFSeImport_Governa_XMLX", {ArquivoNFSe("governa", "notas.xml")}, "99888777000166");
  EXPECT_EQ(o.Notas.Count(), 0);
  EXPECT_EQ(o.Incons.size(), 1u);  // once per file
}

TEST(SigissNFSe, EscolhaDaData) {
  TComponent wDono(nullptr);
  TObjNFSeImport_SIGISS p(&wDono);
  for (auto [v, t] : {std::pair{"1", "DataPrestacaoNFe"}, {"x", "DataEmissaoNFe"}, {"0", "DataEmissaoNFe"}}) {
    p.SetTagDataNF(v);
    EXPECT_EQ(p.GetTagData(), t) << v;
  }
}

TEST(JoinvilleNFSe, LoteNumerosCanceladaEDiversos) {
  TComponent wDono(nullptr);
  TObjNFSEImport_Joinville_XMLX p(&wDono);
  TListaArquivosNFSe a{{ArquivoNFSe("joinville", "lote_xmlx.xml"), 0}};
  p.FListArqs = &a;
  p.pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "", 0);
  p.FImportaDMED = true;
  p.FCliDiversosCNPJ = "00000000000";
  p.FCliDiversosUF = "SC";
  TListaNotasNFSe n, c;
  TListaPessoasNFSe s;
  p.ExtrairDados(n, s, c);
  ASSERT_EQ(n.Count(), 4);
  const TNF_SERV& a0 = n.Item(0);
  EXPECT_EQ(a0.wNrDocInicial, "15");  // numero 0: the RPS number
  EXPECT_EQ(a0.wVlrOutras, Currency(20));
  EXPECT_EQ(a0.wReducISSQN, Currency(20));
  EXPECT_EQ(a0.wTipoRecolhimento, "S");
  EXPECT_EQ(a0.wCPFRespDMED, "529.982.247-25");
  EXPECT_EQ(a0.wIdCliente, "52998224725");
  EXPECT_EQ(s.Busca("52998224725")->bdNOMCID, "Sao Jose");
  const TNF_SERV& a1 = n.Item(1);
  EXPECT_EQ(a1.wSitucaoSped, "02");
  EXPECT_TRUE(a1.wVlrContabil.IsZero());
  EXPECT_EQ(a1.wTipoRecolhimento, "P");
  EXPECT_EQ(a1.wCPFRespDMED, "");
  const TNF_SERV& a2 = n.Item(2);
  EXPECT_EQ(a2.wIdCliente, "00000000000");  // "99999": the unidentified client, no person
  EXPECT_EQ(a2.wUFNota, "SC");
  EXPECT_FALSE(s.Busca("99999"));
  const TCLIENTES_FORNECEDORES* x = s.Busca("12345");
  ASSERT_TRUE(x);
  EXPECT_EQ(x->bdTIPOPESSOA, 2);
  EXPECT_EQ(x->bdUF, "EX");

  // The batch of another company: its message once and no note.
  TObjNFSEImport_Joinville_XMLX o(&wDono);
  o.FListArqs = &a;
  o.pSetEmpresa(1, 0, cCNPJOutroNFSe, Currency(), "", 0);
  o.ExtrairDados(n, s, c);
  EXPECT_EQ(n.Count(), 0);
  EXPECT_EQ(o.FListaIncons.size(), 1u);
}

// An amount that is no number refuses its note whole: the note is not among those read (the import
// would meet it without values), its person is not kept, its line names it, the next note is read.
TEST(LeiautesXMLXNFSe, ANoteWithAnAmountThatIsNoNumberIsRefusedWhole) {
  struct TCaso {
    const char* Pasta;
    TObjNFSeImport* (*Cria)(TComponent*);  // as the layout's manager creates its reader
    const char* Lida;
    const char* Recusa;
  };
  const TCaso cCasos[] = {
      {"prodest", [](TComponent* d) { return CriaObjNFSeImport("TObjNFSeImport_PRODEST_XMLX", d); }, "82",
       "Valor não numérico no campo ValorTotalNota: 1.000,00 reais - nota 81 não importada do arquivo: valor-invalido.xml"},
      {"joinville", [](TComponent* d) -> TObjNFSeImport* { return new TObjNFSEImport_Joinville_XMLX(d); }, "22",
       "Valor não numérico no campo valor_total: cem - nota 21 não importada do arquivo: valor-invalido.xml"},
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Pasta);
    TComponent wDono(nullptr);
    TObjNFSeImport* p = k.Cria(&wDono);
    ASSERT_NE(p, nullptr);
    TListaArquivosNFSe a{{ArquivoNFSe(k.Pasta, "valor-invalido.xml"), 0}};
    p->FListArqs = &a;
    p->pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "", 0);
    TListaNotasNFSe n, c;
    TListaPessoasNFSe s;
    ASSERT_TRUE(p->fValidaArquivo());
    p->ExtrairDados(n, s, c);
    EXPECT_EQ(p->FListaIncons, std::vector<std::string>{k.Recusa});
    EXPECT_EQ(s.Busca("98765432000198"), nullptr);
    ASSERT_EQ(n.Count(), 1);
    EXPECT_EQ(n.Item(0).wNrDocInicial, k.Lida);
    EXPECT_EQ(n.Item(0).wIdCliente, cCNPJOutroNFSe);
  }
}

TEST(ReconhecimentoNFSe, JoinvilleESaoPaulo) {
  TComponent wDono(nullptr);
  TObjNFSeImport_Joinville j(&wDono);
  const std::string h = GetHostNFSeJoinville();
  EXPECT_TRUE(j.fReconheceArquivo("<lote origem=\"" + h + "\">"));
  EXPECT_FALSE(j.fReconheceArquivo("<lote origem=\"" + h + "\">" + GetHostNFSePublica()));
  TObjNFSEImport_SaoPaulo sp(&wDono);
  const std::string l1(31, '1'), l2 = "2" + std::string(888, ' ');
  EXPECT_FALSE(sp.fReconheceArquivo(l1 + "\r\n" + l2 + "\r\n9"));  // 889 and 31 characters
  EXPECT_TRUE(sp.fReconheceArquivo(std::string(29, '1') + "\r\n" + l2 + "\r\n9"));
  EXPECT_TRUE(sp.fReconheceArquivo("t\tcabecalho\n2\tnota\n"));
  EXPECT_FALSE(sp.fReconheceArquivo("t\tcabecalho\n"));
}

}  // namespace
}  // namespace escrita::teste

// The layouts read by the loops of the parser base, over fixtures written from their layouts:
// NFS-e Brasil, NFSeGiap, ARISS, 4R Sistemas and Jaraguá do Sul; then the contract every parser
// keeps (the taker's document in wIdCliente, the provider's in wFornecedor, the other party as
// the person), the company once provider and once taker.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "platform/kvt/Dialogos.h"
#include "import/nfse/parsers/uObjNFSeImport_Leiautes.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace LeiautesNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

bool Contem(const std::vector<std::string>& prLinhas, const std::string& prTrecho) {
  for (const auto& l : prLinhas)
    if (l.find(prTrecho) != std::string::npos) return true;
  return false;
}

TEST(NFSeBrasil, ItemsKeyedByPositionCancellationWithheldIssAndOtherAmount) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_NFSeBrasil", {ArquivoNFSe("nfsebrasil", "emitida.xml")});
  ASSERT_EQ(r.Notas.Count(), 4) << (r.Incons.empty() ? "" : r.Incons[0]);
  EXPECT_EQ(r.Notas.Chave(0), "501 - 10 - 0");
  EXPECT_EQ(r.Notas.Chave(2), "503 - 12 - 2");
  const TNF_SERV& n = r.Nota("10");
  EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(n.wDtEmissao, "20240305");
  EXPECT_EQ(n.wVlrContabil, C("1200"));
  EXPECT_EQ(n.wBaseISSQN, C("1000"));
  EXPECT_EQ(n.wAliqISSQN, C("5"));
  EXPECT_EQ(n.wValorISSQN, C("50"));
  EXPECT_EQ(n.wVlrOutras, C("200"));
  EXPECT_EQ(n.wVlrDeducoes, C("200"));
  EXPECT_EQ(n.wValorIRRF, C("15"));
  EXPECT_EQ(n.wVlrISSRet, Currency());
  EXPECT_EQ(n.wCodAtvUnico, "14.01");
  EXPECT_EQ(n.wObservacao, "Manutencao & suporte");
  EXPECT_EQ(n.wSitucaoSped, "00");
  EXPECT_EQ(n.wTipoLancSP, "");
  // "Cancelada" in any case, and a replaced note, are cancelled and keep their amounts.
  for (const char* k : {"11", "12"}) {
    EXPECT_EQ(r.Nota(k).wSitTrib, "C") << k;
    EXPECT_EQ(r.Nota(k).wTipoNFGISS, "2") << k;
    EXPECT_EQ(r.Nota(k).wVlrContabil, C("1200")) << k;
  }
  // ISS withheld: the withheld value whatever rate × base gives; a taker known only by cpf_cnpj.
  EXPECT_EQ(r.Nota("13").wVlrISSRet, C("30"));
  EXPECT_EQ(r.Nota("13").wValorISSQN, C("30"));
  EXPECT_EQ(r.Nota("13").wIdCliente, "12345678909");
  ASSERT_NE(r.Pessoas.Busca("12345678909"), nullptr);
  EXPECT_EQ(r.Pessoas.Busca("12345678909")->bdTIPOPESSOA, 1);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdNOME, "Tomador Servicos Ltda");
  EXPECT_EQ(p->bdENDERECO, "Avenida Paulista,200");
  EXPECT_EQ(p->bdUF, "SP");
  EXPECT_EQ(p->bdCODCID, "3550308");

  TLeituraNFSe z;
  LeNFSe(z, "TObjNFSEImport_NFSeBrasil", {ArquivoNFSe("nfsebrasil", "emitida.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& o) { o.FZerarCanc = true; });
  EXPECT_EQ(z.Nota("11").wVlrContabil, Currency());
  EXPECT_EQ(z.Nota("11").wSitTrib, "C");
  EXPECT_EQ(z.Nota("10").wVlrContabil, C("1200"));
}

TEST(NFSeGiap, NotesOfAnNfeElementTakerGroupsRateCancellationAndRefusedNote) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_NFSeGiap", {ArquivoNFSe("nfsegiap", "emitida.xml")});
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& n = r.Nota("20");
  EXPECT_EQ(r.Notas.Chave(0), "20_G20_11.222.333/0001-81_12.345.678/0001-95");
  EXPECT_EQ(n.wAliqISSQN, C("5"));
  EXPECT_EQ(n.wVlrContabil, C("1000"));
  EXPECT_EQ(n.wBaseISSQN, C("1000"));
  EXPECT_EQ(n.wValorISSQN, C("50"));
  EXPECT_EQ(n.wNomeCidNota, "Jaraguá do Sul");
  EXPECT_EQ(n.wCodAtvUnico, "14.01");
  EXPECT_EQ(n.wTipoLancSP, "E");
  EXPECT_EQ(n.wTipoNFGISS, "1");
  // The second note's taker is "DadosTomador"; ISS withheld.
  EXPECT_EQ(r.Nota("21").wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(r.Nota("21").wVlrISSRet, C("50"));
  EXPECT_EQ(r.Nota("22").wDtAnulacao, "20240306");
  EXPECT_EQ(r.Nota("22").wTipoNFGISS, "2");
  ASSERT_NE(r.Pessoas.Busca(cCNPJOutroNFSe), nullptr);
  EXPECT_TRUE(r.Pessoas.Busca(cCNPJOutroNFSe)->bdEHCLIENTE);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOMCID, "São Paulo");

  // An amount that is not a number refuses its note only, naming it.
  TLeituraNFSe x;
  LeNFSe(x, "TObjNFSeImport_NFSeGiap", {ArquivoNFSe("nfsegiap", "invalida.xml")});
  ASSERT_EQ(x.Notas.Count(), 1);
  EXPECT_EQ(x.Notas.Item(0).wNrDocInicial, "24");
  ASSERT_EQ(x.Incons.size(), 1u);
  EXPECT_EQ(x.Incons[0], "Valor não numérico no campo valorServico: mil reais - nota 23 não importada do arquivo: "
                         "invalida.xml");
}

TEST(NFSeGiap, AmountsOfTheLayout) {
  EXPECT_EQ(TObjNFSeImport_NFSeGiap::fRetornaValor("1.234,56"), C("1234.56"));
  EXPECT_EQ(TObjNFSeImport_NFSeGiap::fRetornaValor("1234.56"), C("1234.56"));
  EXPECT_EQ(TObjNFSeImport_NFSeGiap::fRetornaValor("  "), Currency());
  EXPECT_THROW(TObjNFSeImport_NFSeGiap::fRetornaValor("12a"), std::exception);
}

TEST(NFSeARISS, ContributorTwoLevelsUpCityAndStateWithheldAndAccentedRate) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_ARISS", {ArquivoNFSe("ariss", "emitida.xml")});
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& n = r.Nota("30");
  EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wIdCliente, cCNPJOutroNFSe);
  // A city without state: the taker's "São Paulo/SP" gives the state.
  EXPECT_EQ(n.wNomeCidNota, "Jaraguá do Sul");
  EXPECT_EQ(n.wUFNota, "SP");
  EXPECT_EQ(n.wVlrContabil, C("1000"));
  EXPECT_EQ(n.wAliqISSQN, C("5"));
  EXPECT_EQ(n.wVlrISSRet, Currency());
  EXPECT_EQ(r.Nota("31").wUFNota, "SC");
  EXPECT_EQ(r.Nota("31").wAliqISSQN, C("2.5"));
  EXPECT_EQ(r.Nota("31").wVlrISSRet, C("25"));
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdNOMCID, "São Paulo");
  EXPECT_EQ(p->bdCEP, "01310100");

  TLeituraNFSe z;
  LeNFSe(z, "TObjNFSeImport_ARISS", {ArquivoNFSe("ariss", "emitida.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& o) { o.FZerarCanc = true; });
  EXPECT_EQ(z.Nota("32").wVlrContabil, Currency());
  EXPECT_EQ(z.Nota("32").wSitTrib, "2");
}

TEST(NFSe4RSistemas, CentsCpfInACnpjFieldSidesFromTheCompanyAndTwoProvidersOfOneNumber) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_4RSistemas", {ArquivoNFSe("4rsistemas", "emitida.txt")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& n = r.Nota("40");
  EXPECT_EQ(n.wVlrContabil, C("1500"));
  EXPECT_EQ(n.wValorISSQN, C("75"));
  EXPECT_EQ(n.wAliqISSQN, C("5"));
  EXPECT_EQ(n.wCodAtvSer, "14.01");
  EXPECT_EQ(n.wTipoLancSP, "E");
  EXPECT_EQ(r.Nota("41").wVlrISSRet, C("30"));
  EXPECT_EQ(r.Nota("41").wIdCliente, "12345678909");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("12345678909");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->bdTIPOPESSOA, 1);
  EXPECT_EQ(f->bdPARTICIPANTE, "12345678909");
  EXPECT_EQ(f->bdNOME, "Pessoa Fisica da Silva");

  // Taken notes whatever TipoNota says: the provider is the person, without the taker's name; two
  // providers' note 10 stay two.
  TLeituraNFSe t;
  LeNFSe(t, "TObjNFSeImport_4RSistemas", {ArquivoNFSe("4rsistemas", "tomada.txt")});
  ASSERT_EQ(t.Notas.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(t.Notas.Item(i).wTipoLancSP, "R");
    EXPECT_EQ(t.Notas.Item(i).wIdCliente, cCNPJEmpresaNFSe);
  }
  const TCLIENTES_FORNECEDORES* p = t.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  EXPECT_EQ(p->bdNOME, "");
  EXPECT_EQ(t.Pessoas.Busca(cCNPJEmpresaNFSe), nullptr);

  // A blank withheld ISS on situation 4 refuses that line; the next is read.
  TLeituraNFSe b;
  LeNFSe(b, "TObjNFSeImport_4RSistemas", {ArquivoNFSe("4rsistemas", "retido-em-branco.txt")});
  ASSERT_EQ(b.Notas.Count(), 1);
  EXPECT_EQ(b.Notas.Item(0).wNrDocInicial, "43");
  EXPECT_TRUE(Contem(b.Incons, "ISS retido - linha 1 (nota 42) não importada do arquivo: retido-em-branco.txt"));
}

TEST(NFSe4RSistemas, RecognisedByItsFirstLine) {
  TComponent d(nullptr);
  TObjNFSeImport_4RSistemas p(&d);
  const std::string l = LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("4rsistemas", "emitida.txt"))));
  EXPECT_TRUE(p.fReconheceArquivo(l));
  std::string wLonga = l.substr(0, l.find('\n'));
  wLonga.resize(1801, ' ');
  EXPECT_FALSE(p.fReconheceArquivo(wLonga));
  wLonga.resize(1800);
  EXPECT_TRUE(p.fReconheceArquivo(wLonga));
}

TEST(NFSeJaraguaDoSul, HeaderSkippedOtherAmountsWithheldCstCancelledAndInstallments) {
  TLeituraNFSe r;
  int wParcelas = 0;
  LeNFSe(r, "TObjNFSEImport_JaraguaDoSul", {ArquivoNFSe("jaraguadosul", "emitida.csv")}, cCNPJEmpresaNFSe,
         [&](TObjNFSeImport& o) {
           auto& j = static_cast<TObjNFSEImport_JaraguaDoSul&>(o);
           j.GeraParcelaAuto = j.PodeGerarParcela = true;
           j.FCondPag = "P";
           j.FZerarCanc = true;
           j.SetParcelamento([&](TNF_SERV&, TCLIENTES_FORNECEDORES* p) {
             ++wParcelas;
             EXPECT_NE(p, nullptr);
           });
         });
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& n = r.Nota("50");
  EXPECT_EQ(n.wVlrContabil, C("100"));
  EXPECT_EQ(n.wVlrOutras, C("20"));
  EXPECT_EQ(n.wVlrISSRet, C("1.60"));
  EXPECT_EQ(n.wNatOPSer, 302);
  EXPECT_EQ(n.wDescServico, "Servico de manutencao, mensal");
  EXPECT_EQ(n.wDtEmissao, "20240305");
  EXPECT_EQ(n.wCodAtvSer, "140100");
  EXPECT_EQ(n.wTipoLancSP, "E");
  // The cancelled one is cleared and makes no installment call.
  EXPECT_EQ(r.Nota("51").wVlrContabil, Currency());
  EXPECT_EQ(r.Nota("51").wSitucaoSped, "02");
  EXPECT_EQ(r.Nota("51").wDtAnulacao, "20240306");
  EXPECT_EQ(wParcelas, 1);
  // With a reduced rate the other amount is the file's.
  TLeituraNFSe a;
  LeNFSe(a, "TObjNFSEImport_JaraguaDoSul", {ArquivoNFSe("jaraguadosul", "emitida.csv")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& o) { static_cast<TObjNFSEImport_JaraguaDoSul&>(o).AliqRedISS = 2; });
  EXPECT_EQ(a.Nota("50").wVlrOutras, Currency());

  // A 13-digit provider is padded; a taken note's provider is a supplier.
  TLeituraNFSe t;
  LeNFSe(t, "TObjNFSEImport_JaraguaDoSul", {ArquivoNFSe("jaraguadosul", "tomada.csv")});
  ASSERT_EQ(t.Notas.Count(), 1);
  EXPECT_EQ(t.Notas.Item(0).wFornecedor, "01234567000195");
  EXPECT_EQ(t.Notas.Item(0).wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.Notas.Item(0).wTipoLancSP, "R");
  ASSERT_EQ(t.Pessoas.Count(), 1);
  EXPECT_TRUE(t.Pessoas.Item(0).bdEHFORNECEDOR);
  EXPECT_EQ(t.Pessoas.Item(0).bdCNPJCPF, "01234567000195");

  // An amount or a CST that does not convert refuses its line only.
  TLeituraNFSe x;
  LeNFSe(x, "TObjNFSEImport_JaraguaDoSul", {ArquivoNFSe("jaraguadosul", "invalida.csv")});
  EXPECT_EQ(x.Notas.Count(), 0);
  EXPECT_TRUE(Contem(x.Incons, "no campo total da nota: cem - linha 1 (nota 52)"));
  EXPECT_TRUE(Contem(x.Incons, "no campo CST: 3X2 - linha 2 (nota 53)"));
}

TEST(NFSeJaraguaDoSul, TheHeaderFileIsNotRecognised) {
  TComponent d(nullptr);
  TObjNFSEImport_JaraguaDoSul p(&d);
  EXPECT_FALSE(p.fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("jaraguadosul", "emitida.csv"))))));
  EXPECT_TRUE(p.fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("jaraguadosul", "tomada.csv"))))));
}

// ---- the contract of every parser built

// How a parser answers a file of another company.
enum TOutraEmpresa {
  toLinha,        // no note, a line of its own among the run's messages
  toDialogo,      // no note, a message shown to the user
  toSilencio,     // no note and nothing said (its notes are passed over)
  toSemChecagem,  // no company check: the file's notes are read as the company's
  toRecusaArquivo,  // checked before reading: the file leaves the list, "O arquivo <file>" + Mensagem told
};

struct TCasoContrato {
  const char* Classe;
  const char* Pasta;
  const char* Emitida;  // the company provides (with Tomada nullptr: both sides, note by note)
  const char* Tomada;   // the company takes
  TOutraEmpresa Outra = toLinha;
  const char* Mensagem = "não pertence a esta empresa!";  // of toLinha, toDialogo and toRecusaArquivo
  bool Reconhece = true;  // the layout identification recognises the fixture
};
const TCasoContrato cContrato[] = {
    {"TObjNFSEImport_NFSeBrasil", "nfsebrasil", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_NFSeGiap", "nfsegiap", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_ARISS", "ariss", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_4RSistemas", "4rsistemas", "emitida.txt", "tomada.txt"},
    {"TObjNFSEImport_JaraguaDoSul", "jaraguadosul", "emitida.csv", "tomada.csv"},
    {"TObjNFSEImport_Abrasf", "abrasf", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_NotaControl", "notacontrol", "notas.xml", "tomada.xml"},
    {"TObjNFSeImport_DSFNET", "dsf", "leiaute-b.xml", "tomada-b.xml"},
    {"TObjNFSeImport_SIGISSWEB_GLC", "sigissweb", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_SIGISS", "sigiss", "emitida.xml", "tomada.xml"},
    {"TObjNFSEImport_Blumenau", "blumenau", "emitida.xml", "tomada.xml"},
    {"TObjNFSEImport_Conam", "conam", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_GeisWeb", "geisweb", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_QualitySistemas", "qualitysistemas", "emitida.xml", "tomada.xml"},
    {"TObjNFSEImport_Infisc", "infisc", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_Bauhaus", "bauhaus", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_ISSFloripa", "florianopolis", "ns.xml", "tomada.xml"},
    {"TObjNFSeImport_FintelISS", "fintel", "repetida.xml", "tomada.xml"},
    {"TObjNFSeImport_Equiplano", "equiplano", "emitida.xml", "tomada.xml"},
    {"TObjNFSEImport_IPM", "ipm", "emitida.txt", "tomada.txt"},
    {"TObjNFSeImport_UneCont", "unecont", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_SIGP", "sigp", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_Jales", "jales", "notas.xml", "tomada.xml"},
    {"TObjNFSeImport_Siappa", "siappa", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_Governa_XMLX", "governa", "emitida.xml", "tomada.xml"},
    {"TObjNFSEImport_iiSEGISS", "iisegiss", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_Prescon", "prescon", "emitida.xml", "tomada.xml"},
    {"TObjNFSeImport_Nacional", "nacional", "emitida.xml", "tomada.xml", toRecusaArquivo,
     " não pertence a empresa selecionada!"},
    {"TObjNFSEImport_Simpliss", "simpliss-leitor", "emitida.txt", "tomada.txt"},
    {"TObjNFSeImport_eISS_Consist", "eissconsist", "emitida.xml", "tomada.xml"},
    // Its text file of issued notes; its first line's columns are not those recognition looks for.
    {"TObjNFSeImport_CamboriuSC", "camboriu", "C0523.TXT", nullptr, toDialogo,
     "O arquivo não pertence a empresa selecionada!", false},
    {"TObjNFSeImport_AgiliBLUE", "agiliblue", "emitida.xml", "tomada.xml", toLinha, "Arquivo não pertence a empresa."},
    {"TObjNFSEImport_AssessorPublico", "assessorpublico", "notas.xml", nullptr, toLinha,
     "Arquivo não pertence a empresa."},
    // A note of neither company is passed over without a message.
    {"TObjNFSeImport_Prime", "prime", "emitida.xml", "tomada.xml", toSilencio},
    // Every note is the company's issued note, as the layout's reading states (a known limit).
    {"TObjNFSeImport_ENota", "enota", "notas.xml", nullptr, toSemChecagem},
    // A note not issued by the company is taken by it, without a check of its taker (a known limit).
    {"TObjNFSeImport_JanelaUnica", "janelaunica", "notas.xml", nullptr, toSemChecagem},
    {"TObjNFSEImport_Barueri", "barueri", "emitida.xml", "tomada.xml"},
    {"TObjNFSEImport_EGOVERNE", "egoverne", "emitida.xml", "tomada.xml"},
    {"TObjNFSEImport_Ginfes", "ginfes", "emitida.xml", "tomada.xml", toRecusaArquivo,
     " não pertence a empresa selecionada!"},
    // The text export holds only notes the company issued, without its CNPJ (a known limit).
    {"TObjNFSeImport_DEISS", "deiss", "emitida.txt", nullptr, toSemChecagem},
    {"TObjNFSeImport_DEISS", "deiss", "santana.xml", nullptr},
    {"TObjNFSEImport_Thema", "thema", "emitida.xml", "tomada.xml"},
};

TEST(NFSeContrato, TakerInIdClienteProviderInFornecedorAndTheOtherPartyAsPerson) {
  for (const TCasoContrato& c : cContrato) {
    const bool wAmbos = c.Tomada == nullptr;
    for (bool wEmitida : {true, false}) {
      if (wAmbos && !wEmitida) continue;
      SCOPED_TRACE(std::string(c.Classe) + (wAmbos ? "" : wEmitida ? " emitida" : " tomada"));
      TRespondedorRoteiro wRoteiro;
      TInstalaRespondedor wInstala(wRoteiro);
      TLeituraNFSe r;
      LeNFSe(r, c.Classe, {ArquivoNFSe(c.Pasta, wEmitida ? c.Emitida : c.Tomada)});
      ASSERT_GT(r.Notas.Count(), 0);
      for (const std::string& m : r.Incons) ADD_FAILURE() << m;
      for (const TDialogo& d : wRoteiro.Dialogos()) ADD_FAILURE() << d.FMensagem;
      // The class is found by the layout's name, whatever its case, and recognises its fixture.
      EXPECT_TRUE(r.Parser->fReconheceArquivo(
          LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe(c.Pasta, wEmitida ? c.Emitida : c.Tomada))))) ||
                  std::string(c.Classe) == "TObjNFSEImport_JaraguaDoSul" || !c.Reconhece);
      for (int i = 0; i < r.Notas.Count(); ++i) {
        const TNF_SERV& n = r.Notas.Item(i);
        // A file of both sides: the note's side is the one the company is on as provider.
        const bool wProvida = wAmbos ? SoNumeros(n.wFornecedor) == cCNPJEmpresaNFSe : wEmitida;
        const std::string wEmpresa = SoNumeros(wProvida ? n.wFornecedor : n.wIdCliente);
        const std::string wOutro = SoNumeros(wProvida ? n.wIdCliente : n.wFornecedor);
        EXPECT_EQ(wEmpresa, cCNPJEmpresaNFSe) << n.wNrDocInicial;
        EXPECT_NE(wOutro, cCNPJEmpresaNFSe) << n.wNrDocInicial;
        EXPECT_FALSE(wOutro.empty()) << n.wNrDocInicial;
        if (!n.wTipoLancSP.empty()) {
          EXPECT_EQ(n.wTipoLancSP, wProvida ? "E" : "R") << n.wNrDocInicial;
        }
        bool wPessoa = false;
        for (int k = 0; k < r.Pessoas.Count(); ++k) {
          const TCLIENTES_FORNECEDORES& p = r.Pessoas.Item(k);
          EXPECT_NE(SoNumeros(p.bdCNPJCPF), cCNPJEmpresaNFSe);
          wPessoa = wPessoa || SoNumeros(p.bdCNPJCPF) == wOutro;
        }
        EXPECT_TRUE(wPessoa) << n.wNrDocInicial;
      }
      // A file of another company: no note, and what the parser tells of it.
      TRespondedorRoteiro wRoteiroOutra;
      TInstalaRespondedor wInstalaOutra(wRoteiroOutra);
      TLeituraNFSe o;
      std::vector<std::string> wMensagens;
      const std::string wArquivo = ArquivoNFSe(c.Pasta, wEmitida ? c.Emitida : c.Tomada);
      LeNFSe(o, c.Classe, {wArquivo}, "44555666000181", [&](TObjNFSeImport& p) {
        if (c.Outra == toRecusaArquivo) p.FMensagens = &wMensagens;
      });
      std::vector<std::string> wDialogos;
      for (const TDialogo& d : wRoteiroOutra.Dialogos()) wDialogos.push_back(d.FMensagem);
      if (c.Outra == toSemChecagem) {
        EXPECT_EQ(o.Notas.Count(), r.Notas.Count());
        continue;
      }
      EXPECT_EQ(o.Notas.Count(), 0);
      switch (c.Outra) {
        case toRecusaArquivo:
          EXPECT_TRUE(o.Arquivos.empty());
          EXPECT_EQ(wMensagens, std::vector<std::string>{"O arquivo " + wArquivo + c.Mensagem});
          break;
        case toLinha:
          EXPECT_TRUE(Contem(o.Incons, c.Mensagem)) << (o.Incons.empty() ? std::string() : o.Incons.front());
          EXPECT_TRUE(wDialogos.empty());
          break;
        case toDialogo:
          EXPECT_EQ(wDialogos, std::vector<std::string>{c.Mensagem});
          break;
        default:
          EXPECT_TRUE(o.Incons.empty()) << o.Incons.front();
          EXPECT_TRUE(wDialogos.empty());
          break;
      }
    }
  }
}

}  // namespace LeiautesNFSeTest_

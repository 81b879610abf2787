// The Barueri layout (fixed-column text records 1 to 9 and the XML notes), the Indaiatuba layouts
// (fixed-column, new separated, services taken) and the EGOVERNE layout (XML report and CSV export).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Opcoes.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::teste {
namespace BarueriIndaiatubaEgoverneNFSeTest_ {

namespace fs = std::filesystem;

int ContaTrecho(const std::vector<std::string>& prLinhas, const std::string& prTrecho) {
  int n = 0;
  for (const std::string& l : prLinhas) n += l.find(prTrecho) != std::string::npos;
  return n;
}

std::vector<std::string> Chaves(const TLeituraNFSe& r) {
  std::vector<std::string> w;
  for (int i = 0; i < r.Notas.Count(); ++i) w.push_back(r.Notas.Chave(i));
  return w;
}

const TNF_SERV& PelaChave(const TLeituraNFSe& r, const std::string& prChave) {
  const TNF_SERV* n = const_cast<TListaNotasNFSe&>(r.Notas).Busca(prChave);
  if (!n) throw std::runtime_error("registro " + prChave + " não lido");
  return *n;
}

const TCLIENTES_FORNECEDORES& Pessoa(const TLeituraNFSe& r, const std::string& prChave) {
  const TCLIENTES_FORNECEDORES* p = const_cast<TListaPessoasNFSe&>(r.Pessoas).Busca(prChave);
  if (!p) throw std::runtime_error("pessoa " + prChave + " não lida");
  return *p;
}

class PastaNFSe : public ::testing::Test {
protected:
  void SetUp() override {
    char wModelo[] = "/tmp/nfsebarueriXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { fs::remove_all(FPasta); }
  std::string Copia(const std::string& prLeiaute, const std::string& prFixture, const std::string& prNome) {
    const fs::path d = FPasta / prNome;
    fs::copy_file(ArquivoNFSe(prLeiaute, prFixture), d);
    return d.string();
  }
  std::string Grava(const std::string& prNome, const std::string& prTexto) {
    const fs::path d = FPasta / prNome;
    std::ofstream(d, std::ios::binary) << prTexto;
    return d.string();
  }
  fs::path FPasta;
};

// ---- Barueri

const char* const cBarueri = "TObjNFSEImport_Barueri";

void LeBarueri(TLeituraNFSe& r, const std::vector<std::string>& prArquivos, const std::string& prIM = "1234567",
               bool prClientes = false) {
  LeNFSe(r, cBarueri, prArquivos, cCNPJEmpresaNFSe, [&](TObjNFSeImport& p) {
    auto& b = dynamic_cast<TObjNFSEImport_Barueri&>(p);
    b.SetInscMun(prIM);
    b.SetImportacaoClientes(prClientes);
  });
}

TEST(BarueriNFSe, TextNoteGivesARecordPerServiceLineWithTheHeaderFields) {
  TLeituraNFSe r;
  LeBarueri(r, {ArquivoNFSe("barueri", "emitidas.txt")});
  EXPECT_EQ(Chaves(r), (std::vector<std::string>{"000101.A.98765432000198.1", "000101.A.98765432000198.2",
                                                  "000101.A.98765432000198.3", "000102.A.98765432000198.1",
                                                  "000103.A.12345678909.1"}));

  // Three service lines: quantity x unit value, the rate of each, each line's own ISS withheld.
  struct TLinha {
    const char* Ordem;
    Currency Valor, Aliquota, ISS;
    const char* Codigo;
  };
  for (const TLinha& c : {TLinha{"1", Currency(1100), Currency(2), Currency(20), "17.19.00.0.0-1"},
                          TLinha{"2", Currency(500), Currency(5), Currency(25), "08.02.00.0.0-1"},
                          TLinha{"3", Currency(300), Currency::FromRaw(29000), Currency::FromRaw(87000),
                                 "01.05.00.0.0-1"}}) {
    SCOPED_TRACE(c.Ordem);
    const TNF_SERV& n = PelaChave(r, std::string("000101.A.98765432000198.") + c.Ordem);
    EXPECT_EQ(n.wVlrContabil, c.Valor);  // order 1: 1,000 plus the "VN" record 4 of 100
    EXPECT_EQ(n.wAliqISSQN, c.Aliquota);
    EXPECT_EQ(n.wValorISSQN, c.ISS);
    EXPECT_EQ(n.wVlrISSRet, c.ISS);
    EXPECT_EQ(n.wCodAtvUnico, c.Codigo);
    EXPECT_EQ(n.wNrDocInicial, "000101");
    EXPECT_EQ(n.wSerie, "A");
    EXPECT_EQ(n.wDtEmissao, "20240305");
    EXPECT_EQ(n.wChaveNFSe, "AB12CD34EF56GH78IJ90KL12");
    EXPECT_EQ(n.wIdCliente, "98765432000198");
    EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
    EXPECT_EQ(n.wTipoLancISSQN, "S");
    EXPECT_EQ(n.wSitTrib, "N");
  }
  const TNF_SERV& a = PelaChave(r, "000101.A.98765432000198.1");
  EXPECT_EQ(a.wBaseISSQN, Currency(1000));  // "VN" adds to the value only
  EXPECT_EQ(a.wValorIRRF, Currency(15));
  EXPECT_EQ(a.wVlrPISRet, Currency());  // code "05" changes nothing
  EXPECT_EQ(a.wSitucaoSped, "00");

  // Cancelled: situation codes and every value zero, the record 4 amount included.
  const TNF_SERV& c = PelaChave(r, "000102.A.98765432000198.1");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wSitTrib, "C");
  EXPECT_EQ(c.wDtAnulacao, "20240310");
  for (Currency v : {c.wVlrContabil, c.wBaseISSQN, c.wAliqISSQN, c.wValorISSQN, c.wVlrPISRet, c.wVlrISSRet})
    EXPECT_EQ(v, Currency());

  // A unit value with a comma refuses its line with the reason; the next line is the note's first.
  EXPECT_EQ(PelaChave(r, "000103.A.12345678909.1").wVlrContabil, Currency(350));
  ASSERT_EQ(ContaTrecho(r.Incons, "valor unitário"), 1) << testing::PrintToString(r.Incons);
  EXPECT_EQ(ContaTrecho(r.Incons, "linha 13 (nota 000103)"), 1);
  EXPECT_EQ(r.Incons.size(), 1u) << testing::PrintToString(r.Incons);

  // The taker as written in the Windows-1252 file, its columns counted in characters.
  const TCLIENTES_FORNECEDORES& p = Pessoa(r, "98765432000198");
  EXPECT_TRUE(p.bdEHCLIENTE);
  EXPECT_EQ(p.bdNOME, "Cliente Comércio de Peças Ltda");
  EXPECT_EQ(p.bdAPELIDO, "Cliente Comércio de");  // its 20 columns, trimmed
  EXPECT_EQ(p.bdENDERECO, "Rua das Araucárias, 120");
  EXPECT_EQ(p.bdBAIRRO, "Jardim Belval");
  EXPECT_EQ(p.bdNOMCID, "Barueri");
  EXPECT_EQ(p.bdUF, "SP");
  EXPECT_EQ(p.bdCEP, "06420150");
  EXPECT_EQ(p.bdEMAIL, "compras@cliente.com.br");
  EXPECT_EQ(p.bdIE, "ISENTO");
  EXPECT_EQ(p.bdTIPOPESSOA, 0);
  EXPECT_EQ(Pessoa(r, "12345678909").bdTIPOPESSOA, 1);
  EXPECT_EQ(Pessoa(r, "12345678909").bdNOMCID, "Santana de Parnaíba");
}

// A header of another company refuses its own file, once, and the files after it are read.
TEST(BarueriNFSe, AForeignHeaderRefusesItsFileAloneAndClientImportReadsIt) {
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Arquivos;
    bool Clientes;
    int Notas, Mensagens;
  };
  const std::string e = ArquivoNFSe("barueri", "emitidas.txt"), o = ArquivoNFSe("barueri", "outra_empresa.txt");
  for (const TCaso& c : {TCaso{"foreign first", {o, e}, false, 5, 1}, TCaso{"foreign last", {e, o}, false, 5, 1},
                         TCaso{"clients", {o, e}, true, 6, 0}}) {
    SCOPED_TRACE(c.Nome);
    TLeituraNFSe r;
    LeBarueri(r, c.Arquivos, "1234567", c.Clientes);
    EXPECT_EQ(r.Notas.Count(), c.Notas);
    EXPECT_EQ(r.Notas.Busca("000201.A.98765432000198.1") != nullptr, c.Clientes);
    EXPECT_EQ(ContaTrecho(r.Incons, "O arquivo não pertence a esta empresa!\r Inscrição municipal do arquivo: "
                                    "'7654321'.\r Inscrição municipal da empresa selecionada: '1234567'."),
              c.Mensagens)
        << testing::PrintToString(r.Incons);
    EXPECT_EQ(ContaTrecho(r.Incons, "Nenhuma nota"), 0);
  }
  // The company's registration as its manager may hold it (blanks, leading zeros) is the same.
  TLeituraNFSe r;
  LeBarueri(r, {e}, " 01234567 ");
  EXPECT_EQ(r.Notas.Count(), 5);
  EXPECT_EQ(ContaTrecho(r.Incons, "não pertence"), 0);
}

TEST(BarueriNFSe, XmlNotesIssuedAndTakenOnceAcrossFiles) {
  TLeituraNFSe r;
  LeBarueri(r, {ArquivoNFSe("barueri", "notas.xml"), ArquivoNFSe("barueri", "notas_repetidas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3) << testing::PrintToString(Chaves(r));

  const TNF_SERV& e = PelaChave(r, "98765432000198$$11222333000181$$501$$20240312");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wIdCliente, "98765432000198");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wVlrContabil, Currency(1500));  // written "1.500,00"
  EXPECT_EQ(e.wBaseISSQN, Currency(1500));
  EXPECT_EQ(e.wAliqISSQN, Currency(2));
  EXPECT_EQ(e.wValorISSQN, Currency(30));
  EXPECT_EQ(e.wESpecie, "NFS-e");
  EXPECT_EQ(e.wSerie, "E");
  EXPECT_EQ(e.wCodServ, "1719");

  const TNF_SERV& t = PelaChave(r, "11222333000181$$55666777000100$$502$$20240313");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wFornecedor, "55666777000100");
  EXPECT_EQ(t.wVlrOutras, Currency(100));
  EXPECT_EQ(t.wCodServ, "0701");

  // The other party of each side; a CPF taker by its "Cpf".
  const TCLIENTES_FORNECEDORES& f = Pessoa(r, "55666777000100");
  EXPECT_TRUE(f.bdEHFORNECEDOR);
  EXPECT_FALSE(f.bdEHCLIENTE);
  EXPECT_EQ(f.bdNOME, "Fornecedora de Limpeza Predial Eireli");
  EXPECT_EQ(f.bdAPELIDO, "Fornecedora de Limpe");
  EXPECT_EQ(f.bdENDERECO, "Avenida Tamboré");
  EXPECT_EQ(f.bdBAIRRO, "Tamboré");
  EXPECT_EQ(f.bdEMAIL, "nf@limpeza.com.br");
  EXPECT_TRUE(Pessoa(r, "98765432000198").bdEHCLIENTE);
  EXPECT_EQ(Pessoa(r, "12345678909").bdTIPOPESSOA, 1);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJEmpresaNFSe), nullptr);

  // Note 503 is of another company: its message; note 504's ISS does not convert: refused.
  EXPECT_EQ(ContaTrecho(r.Incons, "não pertence a esta empresa!"), 1) << testing::PrintToString(r.Incons);
  EXPECT_EQ(ContaTrecho(r.Incons, "ValorIss: 'dois' - nota 504"), 1) << testing::PrintToString(r.Incons);
  EXPECT_EQ(r.Incons.size(), 2u);
}

// Each file of a list in its own form: the XML file's notes and the text file's ("lote.TXT").
TEST_F(PastaNFSe, BarueriMixedListReadsEachFileInItsForm) {
  const std::string x = Copia("barueri", "notas.xml", "notas.xml");
  const std::string t = Copia("barueri", "emitidas.txt", "lote.TXT");
  for (const auto& wLista : {std::vector<std::string>{x, t}, std::vector<std::string>{t, x}}) {
    TLeituraNFSe r;
    LeBarueri(r, wLista);
    EXPECT_EQ(r.Notas.Count(), 8) << testing::PrintToString(Chaves(r));
    EXPECT_NE(r.Notas.Busca("000101.A.98765432000198.3"), nullptr);
    EXPECT_NE(r.Notas.Busca("11222333000181$$55666777000100$$502$$20240313"), nullptr);
  }
}

TEST(BarueriNFSe, Recognition) {
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(cBarueri, nullptr));
  ASSERT_TRUE(p);
  const std::string wCabecalho = std::string("1") + "1234567" + "20240301" + "20240331" + "pmb002" + std::string(11, ' ');
  struct TCaso {
    std::string Texto;
    bool Reconhece;
  };
  for (const TCaso& c : {TCaso{wCabecalho + "\r\n2...", true}, TCaso{wCabecalho + " \r\n", false},
                         TCaso{"2" + wCabecalho.substr(1), false},
                         TCaso{"<?xml version=\"1.0\"?><a xmlns=\"http://www.barueri.sp.gov.br/nfe\"/>", true},
                         TCaso{"<?xml version=\"1.0\"?><a xmlns=\"http://www.outra.gov.br/nfse\"/>", false}}) {
    SCOPED_TRACE(c.Texto);
    EXPECT_EQ(p->fReconheceArquivo(c.Texto), c.Reconhece);
  }
}

}  // namespace BarueriIndaiatubaEgoverneNFSeTest_
}  // namespace escrita::teste

// The keys of a run of many NFS-e notes staged in packets: the run's new notes are staged under the
// keys the server is expected to hand out, and the confirm moves them when the server's block turned
// out elsewhere: another user's entries took keys while the review was open, and every key goes up
// into keys other notes of the run are still staged under. Those moves go a run of keys at a time,
// in the order that frees a key before another note takes it; moved or not, every note is stored
// once, with its own items, as when its entries are held in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::teste {
namespace ImportacaoNFSeChavesSessaoTest_ {

// Company prEmp's notes of March 2024 taken from one provider, one file each: notes 1 to prQtd, a
// note 900 among them that note 901, at the end, replaces, and note 5 cancelled at the end.
std::vector<std::string> Notas(const std::string& prPasta, int prEmp, int prQtd) {
  const std::string wTomador = prEmp == 1 ? "11222333000181" : "44555666000199";
  std::vector<std::string> w;
  auto wNota = [&](int prNumero, const std::string& prDentro = "", const std::string& prFora = "") {
    const std::string f = prPasta + ".e" + std::to_string(prEmp) + "-" + std::to_string(w.size()) + ".xml";
    const std::string v = std::to_string(100 + prNumero) + ".00";
    std::ofstream(f) << "<CompNfse>" << prFora << "<Nfse><InfNfse><Numero>" << prNumero
                     << "</Numero><DataEmissao>2024-03-05</DataEmissao>" << prDentro
                     << "<Servico><Valores><ValorServicos>" << v << "</ValorServicos><BaseCalculo>" << v
                     << "</BaseCalculo></Valores><ItemListaServico>0107</ItemListaServico></Servico><PrestadorServico>"
                        "<IdentificacaoPrestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj></IdentificacaoPrestador>"
                        "<RazaoSocial>P</RazaoSocial></PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj>"
                        "<Cnpj>"
                     << wTomador << "</Cnpj></CpfCnpj></IdentificacaoTomador></TomadorServico></InfNfse></Nfse></CompNfse>";
    w.push_back(f);
  };
  for (int n = 1; n <= prQtd; ++n) {
    wNota(n);
    if (n == prQtd / 3) wNota(900);
  }
  wNota(901, "<NfseSubstituida>900</NfseSubstituida>");
  wNota(5, "",
        "<NfseCancelamento><Confirmacao><DataHoraCancelamento>2024-03-20T09:00:00</DataHoraCancelamento>"
        "</Confirmacao></NfseCancelamento>");
  return w;
}

struct TCasoChaves {
  const char* Nome;
  int Reservadas;  // keys of services other entries take while the review is open
};

class ChavesSessaoNFSe : public ::testing::TestWithParam<TCasoChaves> {};

// Company prEmp's stored notes in the order of their keys, each with its items, the items' rows
// found by the note's key: number, situation, and per item its order and value.
std::vector<std::string> NotasGuardadas(TConexaoBanco& prCon, int prEmp) {
  std::vector<std::string> w;
  for (const auto& h : prCon.ConsultaSQL(
           "SELECT H.BDCHAVE, TRIM(H.BDNUMDOCINI), H.BDCODSITNF FROM OKA_EMP_TMOVSER H WHERE H.BDCODEMP = " +
           std::to_string(prEmp) + " ORDER BY H.BDCHAVE")) {
    std::string n = h[1].AsString() + " sit " + h[2].AsStringDef() + ":";
    for (const auto& i : prCon.ConsultaSQL("SELECT BDORDEM, CAST(BDVLRCONTAB * 100 AS BIGINT) FROM OKA_EMP_TMOVSERITENS "
                                           "WHERE BDCODEMP = " + std::to_string(prEmp) + " AND BDCHAVE = " +
                                           h[0].AsString() + " ORDER BY BDORDEM"))
      n += " " + i[0].AsString() + "/" + i[1].AsString();
    w.push_back(n);
  }
  return w;
}

// Enough notes for several runs of keys to move, in two companies, each imported twice (through the
// review, then unattended: the second run finds every note stored); staged in packets of 16 or held
// in memory. Each note is stored once, with its own items, by both roads; staged, the notes keep the
// order of their files in their keys.
TEST_P(ChavesSessaoNFSe, EachNoteIsStoredOnceWithItsItemsWhateverWayTheKeysMove) {
  const TCasoChaves& c = GetParam();
  constexpr int cNotas = 150;
  auto wImporta = [&](int prPacote) {
    TBancoTeste b;
    PreparaBancoNFSe(b.Conexao(), 4203907, 10);
    RegistraGerentesLeiauteNFSe();
    const TPacoteSessao wPacote(prPacote);
    std::vector<std::vector<std::string>> wArquivos;
    for (int e : {1, 2}) wArquivos.push_back(Notas(b.Arquivo(), e, cNotas));
    std::vector<std::vector<std::string>> wGuardadas;
    for (int e : {1, 2}) {
      for (int wVez = 1; wVez <= 2; ++wVez) {
        SCOPED_TRACE("empresa " + std::to_string(e) + ", vez " + std::to_string(wVez) + ", pacote " +
                     std::to_string(prPacote));
        TRevisaoNFSeSemTela wRevisao([&](TLancamentoServicoMGR& s) {
          if (c.Reservadas > 0) s.GetChaveLancamento(e, 0, c.Reservadas);
        });
        ImportaNFSeMarco(e, wArquivos[e - 1], wVez == 1, wVez == 2);
        EXPECT_TRUE(wRevisao.Retidas().empty()) << wRevisao.Retidas().front();
        EXPECT_TRUE(LivrosConferem(b.Conexao()));
        const auto o = OrfaosDocumentos(b.Conexao());
        EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
        for (const char* t : {"TMP_OKA_EMP_TMOVSER_TEMP", "TMP_OKA_EMP_TMOVSERITENS_TEMP", "TMP_TLANC_CONTABILIZACAO_TEMP"})
          EXPECT_EQ(b.Conexao().ValorSQL(std::string("select count(*) from ") + t).AsInt64Def(), 0) << t;
      }
      wGuardadas.push_back(NotasGuardadas(b.Conexao(), e));
    }
    for (const auto& a : wArquivos)
      for (const auto& f : a) std::remove(f.c_str());
    return wGuardadas;
  };
  // The numbers in the order of their files: notes 1 to cNotas with 900 after a third of them, then 901.
  std::vector<std::string> wOrdemArquivos;
  for (int n = 1; n <= cNotas; ++n) {
    wOrdemArquivos.push_back(std::to_string(n));
    if (n == cNotas / 3) wOrdemArquivos.push_back("900");
  }
  wOrdemArquivos.push_back("901");
  const auto wEncenadas = wImporta(16);
  const auto wEmMemoria = wImporta(0);
  auto wOrdenadas = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  for (size_t e = 0; e < 2; ++e) {
    SCOPED_TRACE("empresa " + std::to_string(e + 1));
    std::vector<std::string> wNumeros;
    for (const std::string& n : wEncenadas[e]) wNumeros.push_back(n.substr(0, n.find(' ')));
    EXPECT_EQ(wNumeros, wOrdemArquivos);
    EXPECT_EQ(wOrdenadas(wEncenadas[e]), wOrdenadas(wEmMemoria[e]));
  }
}

INSTANTIATE_TEST_SUITE_P(, ChavesSessaoNFSe,
                         ::testing::Values(TCasoChaves{"ChavesFicam", 0}, TCasoChaves{"ChavesSobem", 3}),
                         [](const ::testing::TestParamInfo<TCasoChaves>& i) { return std::string(i.param.Nome); });

}  // namespace ImportacaoNFSeChavesSessaoTest_
}  // namespace escrita::teste

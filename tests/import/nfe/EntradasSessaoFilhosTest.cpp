// Incoming NF-e notes staged in the entries' import session and flushed between notes (a packet of
// one note), against the same files imported by the host's own run into another company: the
// cancellation pass finds the entries of earlier packets in the session (an event in the same run
// as its note, its note already flushed), the stored entries as before, and the entries' children
// (IBS/CBS rows, observations and adjustments, utility documents ...) are staged with their entry
// and copied by the session's commit. Every stored row of every table of an entry's tree is the
// same by both paths; a second run of the same files, and the ledger and orphan checks after each.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "import/nfe/NotasEnergiaTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace EntradasSessaoFilhosTest_ {

const char* const cEmpresas[] = {"", "11222333000181", "44555666000262", "77888999000343"};
const char* const cFornecedor = "12345678000438";

// The access key of the supplier's note of that number.
std::string ChaveNota(int prNumero) { return teste::ChaveM220(cFornecedor, prNumero); }

// What a note may carry besides: a fuel group on its first product, a transport group with the
// vehicle, the withheld social security of a rural producer's sale.
struct TExtrasNota {
  std::string Combustivel;
  std::string Transporte;
  std::string Retencoes;
};

// An incoming note of the supplier to company prEmp: two lines (the first with its IBS/CBS group)
// and two installments.
std::string NotaEntrada(int prEmp, int prNumero, const TExtrasNota& prExtras = {}) {
  const std::string k = ChaveNota(prNumero);
  auto parte = [](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  auto linha = [&](int n, const char* cod, const char* cfop, const char* valor, const std::string& ibs) {
    return "<det nItem=\"" + std::to_string(n) + "\"><prod><cProd>" + cod + "</cProd><xProd>Produto " + cod +
           "</xProd><NCM>22021000</NCM><CFOP>" + cfop + "</CFOP><uCom>UN</uCom><qCom>1</qCom><vProd>" + valor +
           "</vProd>" + (n == 1 ? prExtras.Combustivel : std::string()) + "</prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>" + valor +
           "</vBC><pICMS>18.00</pICMS><vICMS>" + (std::string(valor) == "100.00" ? "18.00" : "9.00") +
           "</vICMS></ICMS00></ICMS>" + ibs + "</imposto></det>";
  };
  const std::string wIBS =
      "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>100.00</vBC><gIBSUF><pIBSUF>0.10</pIBSUF>"
      "<vIBSUF>0.10</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.05</pIBSMun><vIBSMun>0.05</vIBSMun></gIBSMun><gCBS>"
      "<pCBS>0.90</pCBS><vCBS>0.90</vCBS></gCBS></gIBSCBS></IBSCBS>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
         "<nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
         "<idDest>1</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" + parte("emit", "enderEmit", cFornecedor) +
         parte("dest", "enderDest", cEmpresas[prEmp]) + linha(1, "A1", "5102", "100.00", wIBS) +
         linha(2, "B2", "5405", "50.00", "") +
         "<total><ICMSTot><vNF>150.00</vNF></ICMSTot>" + prExtras.Retencoes + "</total>" + prExtras.Transporte + "<cobr><fat><nFat>1</nFat></fat>"
         "<dup><nDup>001</nDup><dVenc>2024-04-05</dVenc><vDup>75.00</vDup></dup>"
         "<dup><nDup>002</nDup><dVenc>2024-05-05</dVenc><vDup>75.00</vDup></dup></cobr>"
         "</infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto>"
         "<cStat>100</cStat></infProt></protNFe></nfeProc>";
}

// The NF-e importer with its entries staged in the run's session (a packet of one note).
class TImportadorNFeEmPacotes : public TXMLImportNFe {
public:
  using TXMLImportNFe::TXMLImportNFe;
  void CriaDAO() override {
    TXMLImportNFe::CriaDAO();
    if (LancamentoEntradaDAO && !LancamentoEntradaDAO->GetHugeFileForTpIntegracao())
      LancamentoEntradaDAO->ConfiguraSessao(1);
  }
};

// The host's facade running the importer above.
class TFachadaEmPacotes : public TImportacaoPadraoYK {
public:
  explicit TFachadaEmPacotes(TComponent* prDono) : TImportacaoPadraoYK(prDono, tdNFe) {
    FImportador = new TImportadorNFeEmPacotes(this);
  }
};

// Between two files of the run (the status frame names the next file) the packet in memory goes to
// the session: every note but the last one is read from the session at the end of the run.
class TDescargaEntreArquivos : public TSaidaStatus {
public:
  TXMLImportNFe* Importador = nullptr;
  int Descargas = 0;
  void Atualiza(const TEstadoStatus& prEstado) override {
    if (!Importador || prEstado.FRotulos[0] == FUltimo || prEstado.FRotulos[0].rfind("Arquivo(s): ", 0) != 0) return;
    FUltimo = prEstado.FRotulos[0];
    TLancamentoEntradaMGR* E = Importador->LancamentoEntradaDAO;
    if (!E || !E->GetHugeFileForTpIntegracao()) return;
    if (E->RecordCount() > 0) ++Descargas;
    E->DescarregaSessao();
  }
  void Encerra(const TEstadoStatus&) override {}

private:
  std::string FUltimo;
};

class EntradasSessaoFilhos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  int FArquivo = 0;
  TDescargaEntreArquivos FDescarga;
  TSaidaStatus* FSaidaAnterior = nullptr;
  std::unique_ptr<TImportacaoPadraoYK> FFachada;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(Con().ValorSQL("select count(*) from " + s).AsInt64Def()); }

  void SetUp() override {
    char wModelo[] = "/tmp/entsessfilhosXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    FSaidaAnterior = TfrStatusProcesso::SetSaidaPadrao(&FDescarga);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e = 1; e <= 3; ++e) {
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" + std::to_string(e) +
          ", 'Empresa " + std::to_string(e) + "', '" + cEmpresas[e] + "', 3550308, 26)");
      // Entries without product lines: their item lines get the notes' IBS/CBS rows.
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 190001, 'False', 'False')");
    }
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    SQL("INSERT INTO OKA_BASE_TCLASSTRIB (BDCCLASSTRIB, BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS) VALUES ('000001', '11', '200')");
  }
  void TearDown() override {
    FFachada.reset();
    TfrStatusProcesso::SetSaidaPadrao(FSaidaAnterior);
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  std::string Arquivo(const std::string& prTexto) {
    const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  // One unattended run of the host's facade for the company over the files, confirmed by the review
  // without a screen; with prEmPacotes the entries are staged and flushed between files.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos, bool prEmPacotes) {
    FFachada.reset();
    TImportacaoPadraoYK* f = prEmPacotes ? new TFachadaEmPacotes(FDono.get()) : new TImportacaoPadraoYK(FDono.get(), tdNFe);
    FFachada.reset(f);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) f->FDiretorioArquivos.push_back({Arquivo(t), nullptr});
    auto* i = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
    FDescarga.Importador = prEmPacotes ? i : nullptr;
    FDescarga.Descargas = 0;
    EXPECT_TRUE(f->IniciaProcesso());
    FDescarga.Importador = nullptr;
    return i;
  }

  static std::vector<std::string> Mensagens(TXMLImportNFe* i) {
    std::vector<std::string> r;
    for (const auto& it : i->GetInconsistenciasKVT()->Itens()) r.push_back(it.FMensagem);
    return r;
  }

  // Every stored row of company prEmp in the entries' header and in every table of their tree the
  // entries' commit copies, each named by its table and its entry's access key (never by the company
  // or the entry's key, which differ between runs), without the moments and users of the writing and
  // the codes the registries and the server number for the whole database (product, adjustment); a
  // child's participant by its document, the company's own as "empresa" (the header's participant
  // is not compared here).
  std::vector<std::string> Guardados(int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::map<int, std::string> wNotas;
    for (const auto& l : Con().ConsultaSQL("SELECT BDCHAVE, BDCHAVENFE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + e))
      wNotas[l[0].AsInteger()] = l[1].AsStringDef();
    std::vector<std::string> wTabelas = {"OKA_EMP_TMOVENT"};
    for (const auto& l : Con().ConsultaSQL("SELECT TRIM(BDTABELA) FROM TCOMMIT_IMP_SAIDA_TABELAS WHERE BDTIPODOC = "
                                           "'ENT' AND BDCOPIA = 1 AND BDPROCEDIMENTO IS NULL ORDER BY BDTABELA"))
      wTabelas.push_back(l[0].AsString());
    std::map<int, std::string> wParticipantes;
    for (const auto& l : Con().ConsultaSQL("SELECT BDCODTER, BDCGCTER FROM TTERCEIRO")) {
      const std::string wDoc = SoNumeros(l[1].AsStringDef());
      wParticipantes[l[0].AsInteger()] = wDoc == cEmpresas[prEmp] ? std::string("empresa") : wDoc;
    }
    static const std::set<std::string> cFora = {"BDCODEMP", "BDCODUSU", "BDDATALAN", "BDHORALAN", "BDCODUSUINCLU",
                                                "BDDATAINCLUSAO", "BDHORAINCLUSAO", "BDCODPROD", "BDCHAVEM220620",
                                                "BDCODTER"};
    std::vector<std::string> r;
    for (const std::string& t : wTabelas) {
      std::vector<std::string> wColunas;
      for (const auto& l : Con().ConsultaSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                             "RDB$RELATION_NAME = '" + t + "' ORDER BY RDB$FIELD_POSITION"))
        wColunas.push_back(l[0].AsString());
      std::string wSel;
      for (const auto& c : wColunas) wSel += (wSel.empty() ? "" : ", ") + c;
      for (const auto& l : Con().ConsultaSQL("SELECT " + wSel + " FROM " + t + " WHERE BDCODEMP = " + e)) {
        std::string w = t;
        for (size_t k = 0; k < wColunas.size(); ++k) {
          if (cFora.count(wColunas[k])) continue;
          const Variant& v = l[k];
          w += "|" + wColunas[k] + "=";
          if (wColunas[k] == "BDCHAVE")
            w += wNotas.count(v.AsInteger()) ? wNotas[v.AsInteger()] : "sem entrada";
          else if (wColunas[k].rfind("BDCODTER", 0) == 0 && !v.IsNull())
            w += wParticipantes.count(v.AsInteger()) ? wParticipantes[v.AsInteger()] : "sem participante";
          else
            w += v.IsNull() ? std::string("null") : v.AsString();
        }
        r.push_back(w);
      }
    }
    std::sort(r.begin(), r.end());
    return r;
  }

  // The stored rows of the staged company prEmp are those of the company kept in memory, prMemoria:
  // the rows only one of them has are told.
  void MesmasLinhas(int prEmp, const std::vector<std::string>& prMemoria) {
    const std::vector<std::string> wEncenada = Guardados(prEmp);
    std::vector<std::string> wSo1, wSo2;
    std::set_difference(prMemoria.begin(), prMemoria.end(), wEncenada.begin(), wEncenada.end(), std::back_inserter(wSo1));
    std::set_difference(wEncenada.begin(), wEncenada.end(), prMemoria.begin(), prMemoria.end(), std::back_inserter(wSo2));
    for (const auto& l : wSo1) ADD_FAILURE() << "only kept in memory: " << l;
    for (const auto& l : wSo2) ADD_FAILURE() << "only staged: " << l;
    EXPECT_FALSE(prMemoria.empty());
  }

  // Nothing of the connection's sessions is left staged under the entries.
  void NadaEncenado() {
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENT_TEMP"), 0);
    for (const auto& l : Con().ConsultaSQL("SELECT TRIM(BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS WHERE "
                                           "BDTIPODOC = 'ENT' AND BDCOPIA = 1 AND BDPROCEDIMENTO IS NULL"))
      EXPECT_EQ(Conta(l[0].AsString()), 0) << l[0].AsString();
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// The rows of a company's entries and their installments, by document number.
TEST_F(EntradasSessaoFilhos, AnEventCancelsTheEntryOfAnEarlierPacketAsTheHostsRunCancelsIt) {
  // Stored first, by each path: note 810 of company 1 (the host's run) and of company 2 (staged).
  Importa(1, {NotaEntrada(1, 810)}, false);
  Importa(2, {NotaEntrada(2, 810)}, true);
  MesmasLinhas(2, Guardados(1));
  ConfereLivros();
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez == 1 ? "first run" : "the same files again");
    // Notes 811 and 812, the cancellation of 811 after both (811 was flushed a packet before), the
    // cancellation of the stored 810 and one of a key nobody has.
    std::vector<std::string> wMensagens[3];
    for (int e : {1, 2}) {
      TXMLImportNFe* i = Importa(e, {NotaEntrada(e, 811), NotaEntrada(e, 812), teste::CancelamentoM220(ChaveNota(811)),
                                     teste::CancelamentoM220(ChaveNota(810)), teste::CancelamentoM220(ChaveNota(899))},
                                 e == 2);
      ASSERT_NE(i, nullptr);
      if (e == 2 && wVez == 1) { EXPECT_GE(FDescarga.Descargas, 2) << "the notes left memory before the events"; }
      for (const auto& m : Mensagens(i))
        if (m.find("não localizada") != std::string::npos) wMensagens[e].push_back(m.substr(m.find("Chave")));
      NadaEncenado();
      ConfereLivros();
    }
    EXPECT_EQ(wMensagens[2], wMensagens[1]);
    ASSERT_EQ(wMensagens[2].size(), 1u);
    EXPECT_NE(wMensagens[2][0].find(TChaveNFE::GetMask(ChaveNota(899))), std::string::npos);
    for (int e : {1, 2}) {
      const std::string c = "OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(e);
      EXPECT_EQ(Conta(c + " and BDNUMDOCINI = '811' and BDCODSITNF = 2 and BDDATACANC = '2024-03-20'"), 1) << e;
      EXPECT_EQ(Conta(c + " and BDNUMDOCINI = '810' and BDCODSITNF = 2"), 1) << e;
      EXPECT_EQ(Conta(c + " and BDNUMDOCINI = '812' and BDCODSITNF = 0"), 1) << e;
      EXPECT_EQ(Conta(c), 3) << e;
      // The cancelled entries keep no installment; the other one its two.
      EXPECT_EQ(Conta("OKA_EMP_TMOVENTPAR P join OKA_EMP_TMOVENT E on E.BDCODEMP = P.BDCODEMP and E.BDCHAVE = P.BDCHAVE "
                      "where E.BDCODEMP = " + std::to_string(e) + " and E.BDNUMDOCINI in ('810', '811')"),
                0)
          << e;
      EXPECT_EQ(Conta("OKA_EMP_TMOVENTPAR where BDCODEMP = " + std::to_string(e)), 2) << e;
    }
    MesmasLinhas(2, Guardados(1));
  }
}

// With the parameter that zeroes cancelled notes, the staged entry's value is zeroed as the entry
// kept in memory is; a third company's run changes neither.
TEST_F(EntradasSessaoFilhos, ACancelledStagedEntryIsZeroedWithTheParameterAndAnotherCompanyKeepsItsOwn) {
  SQL("INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE')");
  for (int e : {1, 2}) Importa(e, {NotaEntrada(e, 820), NotaEntrada(e, 821), teste::CancelamentoM220(ChaveNota(820))}, e == 2);
  const auto wMemoria = Guardados(1);
  MesmasLinhas(2, wMemoria);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDNUMDOCINI = '820' and BDCODSITNF = 2 and BDVALORNOTA = 0"), 2);
  NadaEncenado();
  ConfereLivros();
  // Company 3 imports the same files staged: companies 1 and 2 keep their rows.
  Importa(3, {NotaEntrada(3, 820), NotaEntrada(3, 821), teste::CancelamentoM220(ChaveNota(820))}, true);
  EXPECT_EQ(Guardados(1), wMemoria);
  MesmasLinhas(3, wMemoria);
  NadaEncenado();
  ConfereLivros();
}

// The entries' children an NF-e run writes under them are staged with their entry and copied by the
// commit: the IBS/CBS rows of the item lines of every note, staged ones included, are stored as the
// host's run stores them, once however often the files are imported.
TEST_F(EntradasSessaoFilhos, TheChildrenOfStagedEntriesAreStoredAsTheHostsRunStoresThem) {
  const std::vector<int> wNotas = {830, 831, 832};
  auto Arquivos = [&](int e) {
    std::vector<std::string> r;
    for (int n : wNotas) r.push_back(NotaEntrada(e, n));
    return r;
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa(1, Arquivos(1), false);
    Importa(2, Arquivos(2), true);
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT_IBSCBS where BDCODEMP = 2"), 3);
    const auto wMemoria = Guardados(1);
    MesmasLinhas(2, wMemoria);
    NadaEncenado();
    ConfereLivros();
  }
}

// The PIS/COFINS adjustments (M220/M620) of customers' returns of staged entries: each stored once
// with one link to its entry's final key, as the host's run stores them; a return cancelled in the
// run keeps none.
TEST_F(EntradasSessaoFilhos, TheReturnsAdjustmentsOfStagedEntriesAreStoredAsTheHostsRunStoresThem) {
  TAmbiente::SetReferenciaAtual(202403);
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDDEVOL) VALUES (1202000, '1202', 'TRUE')");
  for (int e : {1, 2})
    SQL("INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCREDITODEV) VALUES (" +
        std::to_string(e) + ", " + std::to_string(e) + ", 202401, 1, TRUE)");
  const std::string cCliente = "98765432000198";
  auto Ajustes = [&](int prEmp) {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(
             "select e.BDNUMDOCINI, a.BDCODAJUEFDC, a.BDCODCSOCIAL, a.BDALIQPIS, a.BDVLRAJUPIS, a.BDVLRAJUCOFINS, "
             "a.BDNUMERODOC, a.BDCODTIPO, v.BDREFERENCIA from OKA_EMP_TAJUAPUPCM220620 a join "
             "TOL_OKA_EMP_TAJUENTAPUPCM220620 v on v.BDCODEMP = a.BDCODEMP and v.BDCHAVEM220620 = a.BDCHAVE join "
             "OKA_EMP_TMOVENT e on e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = v.BDCHAVE where a.BDCODEMP = " +
             std::to_string(prEmp) + " order by 1, 3"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" + l[3].AsString() + "|" +
                  l[4].AsString() + "|" + l[5].AsString() + "|" + l[6].AsString() + "|" + l[7].AsString() + "|" +
                  l[8].AsString());
    return r;
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    for (int e : {1, 2}) {
      Importa(e, {teste::NotaM220(cCliente, cEmpresas[e], 740, teste::cDevolucaoM220, "350.00"),
                  teste::NotaM220(cCliente, cEmpresas[e], 741, {teste::cDevolucaoM220[0]}, "100.00"),
                  teste::NotaM220(cCliente, cEmpresas[e], 742, {teste::cDevolucaoM220[1]}, "200.00"),
                  teste::CancelamentoM220(teste::ChaveM220(cCliente, 742))},
              e == 2);
      NadaEncenado();
      ConfereLivros();
    }
    EXPECT_EQ(Ajustes(1).size(), 3u);
    EXPECT_EQ(Ajustes(2), Ajustes(1));
    EXPECT_EQ(Conta("TOL_OKA_EMP_TAJUENTAPUPCM220620 where BDCODEMP = 2"), 3);
    MesmasLinhas(2, Guardados(1));
  }
}

// The observation (C195) an exchange plan gives the lines of a staged entry, with one adjustment
// (C197) per line: stored with their entry under its final key, as the host's run stores them; a
// second run of the same notes adds nothing.
TEST_F(EntradasSessaoFilhos, TheObservationsAndAdjustmentsOfStagedEntriesAreStoredAsTheHostsRunStoresThem) {
  TAmbiente::SetReferenciaAtual(202403);
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1");
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (901, 'Plano', 0)");
  SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDDATAINI) VALUES (601, 'SP10090721', "
      "'Ajuste', '2000-01-01')");
  for (int e : {1, 2})
    SQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (" + std::to_string(e) +
        ", 9, 202001, 1)");
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), true, false);
  m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
  m->Append();
  m->SetCODPLATROCA(9);
  m->SetCHAVE(1);
  m->SetTIPOLAN(tltAmbos);
  m->SetSERIE("1");
  m->FieldByName("BDCODOBSC195").SetAsVariant(Variant("901"));
  m->FieldByName("BDCODAJUC197").SetAsVariant(Variant("601"));
  m->AtualizaQtdFiltro();
  m->Post();
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    for (int e : {1, 2}) {
      Importa(e, {NotaEntrada(e, 850), NotaEntrada(e, 851), NotaEntrada(e, 852)}, e == 2);
      NadaEncenado();
      ConfereLivros();
    }
    EXPECT_EQ(Conta("OKA_EMP_TC195ENT where BDCODEMP = 2"), 3);
    EXPECT_EQ(Conta("OKA_EMP_TC197ENT where BDCODEMP = 2"), 6);
    MesmasLinhas(2, Guardados(1));
  }
}

// An electricity (NF3e) and a communication (NFCom) entry staged in the session: their document
// rows (C500, D500) and analytic rows (C590, D590) are stored with their entries as the host's run
// stores them, once however often the files are imported.
TEST_F(EntradasSessaoFilhos, TheUtilityDocumentsOfStagedEntriesAreStoredAsTheHostsRunStoresThem) {
  SQL("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDLANPROENT = 'TRUE'");
  for (const char* m : {"62", "66"}) {
    SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (") + m + ", '" + m + "')");
    SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (") + m + ", 'NF')");
  }
  // The ICMS, PIS and COFINS CSTs are the official tables': "000" 1, "020" 3; "01" 1, "50" 50.
  const std::vector<teste::TLinhaEnergia> cLinhas = {{"0600101", "1253", "2", "100.00", "20", "80.00", "0.00", "0.00"},
                                                     {"0600101", "1253", "2", "200.00", "00", "200.00", "1.65", "3.30"},
                                                     {"0600101", "1253", "2", "50.00", "00", "50.00", "1.65", "0.83"}};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    for (int e : {1, 2}) {
      Importa(e, {teste::NotaEnergia("66", cFornecedor, cEmpresas[e], 860, cLinhas),
                  teste::NotaEnergia("62", cFornecedor, cEmpresas[e], 861, {cLinhas[1], cLinhas[2]}),
                  NotaEntrada(e, 862)},
              e == 2);
      NadaEncenado();
      ConfereLivros();
    }
    for (const char* t : {"OKA_EMP_TC500ENT", "OKA_EMP_TD500ENT"})
      EXPECT_EQ(Conta(std::string(t) + " where BDCODEMP = 2"), 1) << t;
    EXPECT_EQ(Conta("OKA_EMP_TC590TOTENT where BDCODEMP = 2"), 2);
    EXPECT_EQ(Conta("OKA_EMP_TD590TOTENT where BDCODEMP = 2"), 1);
    MesmasLinhas(2, Guardados(1));
  }
}

// The GRF row of a fuel note carried by a vehicle and the Funrural row of a rural producer's sale
// with withheld social security, under entries staged in the session: stored with their entries as
// the host's run stores them, once however often the files are imported.
TEST_F(EntradasSessaoFilhos, TheGRFAndFunruralRowsOfStagedEntriesAreStoredAsTheHostsRunStoresThem) {
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1");
  TExtrasNota wCombustivel;
  wCombustivel.Combustivel = "<comb><cProdANP>320102001</cProdANP><descANP>GASOLINA</descANP><UFCons>SP</UFCons></comb>";
  wCombustivel.Transporte =
      "<transp><modFrete>1</modFrete><transporta><CNPJ>98765432000198</CNPJ><xNome>Transportes</xNome><IE>777</IE>"
      "<xEnder>Rua B</xEnder><xMun>Campinas</xMun><UF>SP</UF></transporta><veicTransp><placa>ABC1234</placa><UF>SP</UF>"
      "</veicTransp></transp>";
  TExtrasNota wRural;
  wRural.Retencoes = "<retTrib><vBCRetPrev>150.00</vBCRetPrev><vRetPrev>2.30</vRetPrev></retTrib>";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    for (int e : {1, 2}) {
      Importa(e, {NotaEntrada(e, 870, wCombustivel), NotaEntrada(e, 871, wRural), NotaEntrada(e, 872)}, e == 2);
      NadaEncenado();
      ConfereLivros();
    }
    EXPECT_EQ(Conta("OKA_EMP_TMOVENTGRF where BDCODEMP = 1"), 1);
    EXPECT_EQ(Conta("OKA_EMP_TMOVENTFUNRURAL where BDCODEMP = 1"), 1);
    MesmasLinhas(2, Guardados(1));
  }
}

}  // namespace EntradasSessaoFilhosTest_

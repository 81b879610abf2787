// The complements of the SPED importer's goods documents: the complementary information C110 with
// its processes, collection documents, referenced documents, coupons, places and CF-e (C111 to
// C116), the import documents C120, the installments C140/C141, the transport volumes C160, and the
// observations and adjustments C195/C197 and D195/D197 of the current document. The managers hang
// on the headers of their side: entries are written by the review with their headers, exits go to
// the exits' session with their packet.

#include <algorithm>
#include <functional>
#include <memory>

#include "core/uClasses_YK.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/OKA_EMP_TMOVCUPOMREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVCUPREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "entries/sped/uOKA_EMP_TMOVENTOPIMP.h"
#include "entries/sped/uOKA_EMP_TMOVSAIVLTRAN.h"
#include "import/uImportacaoC113Padrao.h"
#include "import/uImportacaoC195Padrao.h"
#include "import/uImportacaoC197Padrao.h"
#include "import/uImportacaoD195Padrao.h"
#include "import/uImportacaoItemLancamentoEntrada.h"
#include "import/uImportacaoItemLancamentoSaida.h"
#include "import/uImportacaoMovEntC120.h"
#include "import/uImportacaoMovProPadrao.h"
#include "import/uImportacaoMovSaiC160.h"
#include "import/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRComplementos_ {

// Characters kept of a C110 text and of an observation or adjustment description.
constexpr int cTamanhoInfCom = 5000;
constexpr int cTamanhoDescricao = 255;
// Observation origin of the adjustments the system generates for a rate differential.
constexpr int cTipoDiferencialAliquota = 142;

// Every session manager below prDono takes the exits' session.
void SessaoDasSaidas(TComponent* prDono, int prSessao) {
  // The component passed in is included too, and components that are no session manager are still
  // walked for their children.
  if (auto* d = dynamic_cast<TDAOFactory*>(prDono); d && d->GetHugeFileForTpIntegracao()) d->SetSessaoImp(prSessao);
  for (int k = 0; k < prDono->ComponentCount(); ++k) SessaoDasSaidas(prDono->Components(k), prSessao);
}

// An integer field: its value, or prPadrao when blank or not a whole number.
int InteiroCampo(const std::string& prTexto, int prPadrao) {
  // The limit of nine digits keeps the value within an int: "007" gives 7, while "-5", "1,5" or a
  // ten-digit number gives prPadrao.
  const std::string t = Trim(prTexto);
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return prPadrao;
  return std::atoi(t.c_str());
}

// An integer field that must be a number: a text that is none raises.
int InteiroEstrito(const std::string& prTexto) {
  // Accepts exactly what InteiroCampo accepts; here a blank text raises as well.
  const std::string t = Trim(prTexto);
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
    throw EConvertError("'" + t + "' não é um número inteiro válido");
  return std::atoi(t.c_str());
}

// A date field into the row's column (nothing for a blank field).
void DataNaColuna(TDAOFactory* prDAO, const char* prColuna, const std::string& prTexto) {
  // A date that yields no positive value leaves the column as it was instead of writing a zero
  // date.
  const TDateTime d = TImportacaoSpedMGR::GetDataFormatada(Trim(prTexto));
  if (d.Value > 0)
    if (TField* f = prDAO->FindField(prColuna)) f->SetAsDateTime(d);
}

// Cuts by characters to the column's size; a size of 0 means no limit is known and the text goes
// in whole. A column the row lacks is skipped, so one call serves managers with different columns.
void TextoNaColuna(TDAOFactory* prDAO, const char* prColuna, const std::string& prTexto) {
  if (TField* f = prDAO->FindField(prColuna)) f->SetAsString(f->Size() > 0 ? CortaTextoUtf8(prTexto, f->Size()) : prTexto);
}

void InteiroNaColuna(TDAOFactory* prDAO, const char* prColuna, int prValor) {
  if (TField* f = prDAO->FindField(prColuna)) f->SetAsInteger(prValor);
}

// The first answer row of a lookup, empty when none.
std::vector<Variant> Consulta(const TTextoSQL& prSQL) {
  // An empty vector means no row, so callers test it before reading a column.
  auto l = TConexaoBanco::Atual().ConsultaSQL(prSQL.Texto());
  return l.empty() ? std::vector<Variant>{} : l.front();
}

// A CPF/CNPJ of the file as the registry keeps it (empty stays empty).
std::string DocumentoFormatado(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  return t.empty() ? t : TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(t);
}

// Whether the company keeps the file's C197/D197 after a state adjustment-code plan: its registry
// mark "TRUE" (a database without the mark keeps none).
bool MantemAjustesAposPlano(int prCodEmp) {
  // Firebird's catalog is asked first, because selecting a column that the table does not have
  // would raise an error instead of answering no.
  TTextoSQL c("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TEMPRESAS' AND "
              "RDB$FIELD_NAME = 'BDMANTERC197CATSP'");
  if (TConexaoBanco::Atual().ValorSQL(c.Texto()).AsInteger() == 0) return false;
  TTextoSQL q("SELECT BDMANTERC197CATSP FROM TEMPRESAS WHERE BDCODEMP = ");
  q << prCodEmp;
  const auto l = Consulta(q);
  return !l.empty() && SameText(Trim(l[0].AsStringDef()), "TRUE");
}

}  // namespace uImportacaoSpedMGRComplementos_

using namespace uImportacaoSpedMGRComplementos_;

// Builds the managers on the two headers first and the writers after them, since the writers
// receive those managers. It needs the header, item, observation and participant managers to be in
// place already, and it restarts the child counters and the title data of C140.
void TImportacaoSpedMGR::CriaGerenciadoresComplementos() {
  FEscritoresComplementos.clear();
  auto wEscritor = [this](auto* prEscritor) {
    FEscritoresComplementos.emplace_back(prEscritor);
    return prEscritor;
  };
  // Complementary information with its children, import documents, transport volumes.
  FInfComEntDAO = TOKA_EMP_TMOVENTINFCOMMGR::CreateMGR(FLancamentoEntradaDAO, true, false, true);
  // Each manager is also registered as an aggregate of its header, which ties its rows to the
  // header's own.
  FLancamentoEntradaDAO->AddAggregateDAO(FInfComEntDAO);
  FOpImpEntDAO = TOKA_EMP_TMOVENTOPIMPMGR::CreateMGR(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(FOpImpEntDAO);
  FInfComSaiDAO = TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(FLancamentoSaidaDAO, true, false, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(FInfComSaiDAO);
  FVolTranSaiDAO = TOKA_EMP_TMOVSAIVLTRANMGR::CreateMgr(FLancamentoSaidaDAO, true, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(FVolTranSaiDAO);
  // Observations and adjustments of both kinds of document.
  FOKA_EMP_TC195ENTDAO = TOKA_EMP_TC195ENTMGR::CreateMGR(FLancamentoEntradaDAO, true, true);
  FOKA_EMP_TD195ENTDAO = TOKA_EMP_TD195ENTMGR::CreateMGR(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO({FOKA_EMP_TC195ENTDAO, FOKA_EMP_TD195ENTDAO});
  FOKA_EMP_TC195SAIDAO = TOKA_EMP_TC195SAIMGR::CreateMGR(FLancamentoSaidaDAO, true, true, true);
  FOKA_EMP_TD195SAIDAO = TOKA_EMP_TD195SAIMGR::CreateMGR(FLancamentoSaidaDAO, true, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO({FOKA_EMP_TC195SAIDAO, FOKA_EMP_TD195SAIDAO});
  // The two sides have different types, so the casts to the common base let one loop give both
  // C195 managers the same observation manager.
  for (TOKA_EMP_TC195PADRAOMGR* d : {static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195ENTDAO),
                                     static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195SAIDAO)})
    d->SetDAOObservacao(FObservacaoDAO);
  // The exits' session is handed down through the whole tree of each manager, so the children of
  // C110 and C195 take it as well. Where it is still 0, several record methods below set it again
  // before they append.
  for (TComponent* d : {static_cast<TComponent*>(FInfComSaiDAO), static_cast<TComponent*>(FVolTranSaiDAO),
                        static_cast<TComponent*>(FOKA_EMP_TC195SAIDAO), static_cast<TComponent*>(FOKA_EMP_TD195SAIDAO)})
    SessaoDasSaidas(d, FLancamentoSaidaDAO->GetSessaoImp());
  // The writers.
  FImportacaoC113Ent = wEscritor(new TImportacaoC113Ent(this));
  FImportacaoC113Ent->SetDAOC113(FInfComEntDAO->GetDAODocumentoFiscal());
  FImportacaoC113Sai = wEscritor(new TImportacaoC113Sai(this));
  FImportacaoC113Sai->SetDAOC113(FInfComSaiDAO->GetDAODocumentoFiscal());
  FImportacaoC120 = wEscritor(new TImportacaoMovEntC120(this));
  FImportacaoC120->SetDAOC120(FOpImpEntDAO);
  FImportacaoC120->SetDAOLancPadrao(FLancamentoEntradaDAO);
  FImportacaoC160 = wEscritor(new TImportacaoMovSaiC160(this));
  FImportacaoC160->SetDAOC160(FVolTranSaiDAO);
  FImportacaoC160->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoC160->SetDAOTerceiro(FParticipanteDAO);
  // The C197 writer comes before the C195 writer because the latter receives it below; the D pair
  // follows the same order.
  FImportacaoC197 = wEscritor(new TImportacaoC197Padrao(this));
  FImportacaoC195 = wEscritor(new TImportacaoC195Padrao(this));
  FImportacaoC195->SetImportacaoItemEntrada(FLancamentoItemEntradaDAO);
  FImportacaoC195->SetImportacaoItemSaida(FLancamentoItemSaidaDAO);
  FImportacaoC195->SetObservacaoDAO(FObservacaoDAO);
  FImportacaoC195->SetImportacaoC197(FImportacaoC197);
  FImportacaoD197 = wEscritor(new TImportacaoD197Padrao(this));
  FImportacaoD195 = wEscritor(new TImportacaoD195Padrao(this));
  FImportacaoD195->SetImportacaoItemEntrada(FLancamentoItemEntradaDAO);
  FImportacaoD195->SetImportacaoItemSaida(FLancamentoItemSaidaDAO);
  FImportacaoD195->SetObservacaoDAO(FObservacaoDAO);
  FImportacaoD195->SetImportacaoD197(FImportacaoD197);
  // These count the children within one parent record. FOrdemIC and FOrdemObs, which number the
  // parents themselves, are not touched here.
  FOrdemProRef = FOrdemDocAref = FOrdemDocFRef = FOrdemCupRef = FOrdemLocCol = FOrdemCupomRef = 0;
  FOrdemParC141 = FOrdemOutObr = 0;
  FInd_Tit.clear();
  FDesc_Tit.clear();
  FNum_Tit.clear();
}

// ---- C110 to C116 ----------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosC110() {
  // Opens a complementary information row on the side given by FIndOper, 0 for incoming. The C111
  // to C116 records that follow attach to it through FOrdemIC, so C110 has to be handled before
  // them, and their own counters restart at 0 here.
  if (!DocumentoImportado()) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  FOrdemProRef = FOrdemDocAref = FOrdemDocFRef = FOrdemCupRef = FOrdemLocCol = FOrdemCupomRef = 0;
  ++FOrdemIC;
  TDAOFactory* M = r->FIndOper == 0 ? static_cast<TDAOFactory*>(FInfComEntDAO) : FInfComSaiDAO;
  if (!M) return;
  // An exits' manager still without a session takes it now, before the append, as the new row
  // copies the session from its manager.
  if (r->FIndOper == 1 && M->GetSessaoImp() == 0) SessaoDasSaidas(M, FLancamentoSaidaDAO->GetSessaoImp());
  M->Append();
  if (M->GetHugeFileForTpIntegracao()) M->SetSESSAO(M->GetSessaoImp());
  M->FN("BDCODEMP").SetAsInteger(FCodEmp);
  M->FN("BDCHAVE").SetAsInteger(r->FChave);
  M->FN("BDORDEMIC").SetAsInteger(FOrdemIC);
  M->FN("BDORDEMINFCOM").SetAsInteger(0);
  // The column may be text or integer depending on the manager: text keeps the code as read, while
  // an integer column is filled only from a whole number, so a code such as "A1" leaves it empty.
  if (TField* f = M->FindField("BDCODINFCOM")) {
    // The file's code of the complementary information (0450), kept as read on the staged row.
    if (f->DataType() == ftString) f->SetAsString(Trim(Campo(2)));
    else if (InteiroCampo(Campo(2), -1) >= 0) f->SetAsInteger(InteiroCampo(Campo(2), -1));
  }
  // Characters, not bytes: the cut never splits an accented letter.
  M->FN("BDDESCCOMPIC").SetAsString(Trim(CortaTextoUtf8(Campo(3), cTamanhoInfCom)));
  // Written only where the row has the column, cut to its size.
  TextoNaColuna(M, "BDCHAVESPED", r->FChaveSped);
  M->Post();
}

// Adds a referenced process under the current C110. The order number goes up only after every
// guard has passed, so a refused record leaves no gap: three accepted records give 1, 2 and 3.
void TImportacaoSpedMGR::SetDadosC111() {
  if (!DocumentoImportado() || !PodeLancarC11X("C111")) return;
  // Both managers are cast to their common base, which gives the child manager of either side
  // through one call.
  auto* I = FLancamentoEntSaiFields->FIndOper == 0 ? static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(FInfComEntDAO)
                                                   : static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(FInfComSaiDAO);
  TDAOFactory* M = I ? I->GetDAOProcessoReferenciado() : nullptr;
  if (!M) return;
  ++FOrdemProRef;
  M->Append();
  if (M->GetHugeFileForTpIntegracao()) M->SetSESSAO(M->GetSessaoImp());
  M->FN("BDCODEMP").SetAsInteger(FCodEmp);
  M->FN("BDCHAVE").SetAsInteger(FLancamentoEntSaiFields->FChave);
  M->FN("BDORDEMIC").SetAsInteger(FOrdemIC);
  M->FN("BDORDEMPROREF").SetAsInteger(FOrdemProRef);
  TextoNaColuna(M, "BDNUMPROC", Trim(Campo(2)));
  const int wInd = InteiroCampo(Campo(3), -1);
  // The file's indicator 9 is stored as 4 and the other numbers as they are; a blank or
  // non-numeric one leaves the column unset.
  if (wInd >= 0) M->FN("BDINDPROCESSO").SetAsInteger(wInd == 9 ? 4 : wInd);
  M->Post();
}

// Adds a collection document under the current C110, in the same way as C111 but with its own
// counter.
void TImportacaoSpedMGR::SetDadosC112() {
  if (!DocumentoImportado() || !PodeLancarC11X("C112")) return;
  auto* I = FLancamentoEntSaiFields->FIndOper == 0 ? static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(FInfComEntDAO)
                                                   : static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(FInfComSaiDAO);
  TDAOFactory* M = I ? I->GetDAODocumentoArrecadacao() : nullptr;
  if (!M) return;
  ++FOrdemDocAref;
  M->Append();
  if (M->GetHugeFileForTpIntegracao()) M->SetSESSAO(M->GetSessaoImp());
  M->FN("BDCODEMP").SetAsInteger(FCodEmp);
  M->FN("BDCHAVE").SetAsInteger(FLancamentoEntSaiFields->FChave);
  M->FN("BDORDEMIC").SetAsInteger(FOrdemIC);
  M->FN("BDORDEMDOCAREF").SetAsInteger(FOrdemDocAref);
  const int wModelo = InteiroCampo(Campo(2), -1);
  if (wModelo >= 0) M->FN("BDMODCODDA").SetAsInteger(wModelo);
  {
    // The file brings the state's abbreviation while the row keeps its code. The text is
    // upper-cased before the search, so "sp" finds "SP", and an unknown state leaves the code
    // unset.
    TTextoSQL q("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = ");
    q.Literal(AnsiUpperCase(Trim(Campo(3))));
    const auto l = Consulta(q);
    if (!l.empty() && !l[0].IsNull()) M->FN("BDCODUF").SetAsInteger(l[0].AsInteger());
  }
  TextoNaColuna(M, "BDNUMDA", Trim(Campo(4)));
  TextoNaColuna(M, "BDCODAUT", Trim(Campo(5)));
  M->FN("BDVLRDA").SetAsCurrency(GetValorCurr(Campo(6)));
  // Due and payment dates are independent: a blank payment date leaves just that column empty.
  DataNaColuna(M, "BDDTVCTO", Campo(7));
  DataNaColuna(M, "BDDTPGTO", Campo(8));
  M->Post();
}

// Adds a referenced document through the writer of its side. The writer is cleared first and
// filled value by value, so nothing of the previous C113 carries over into this one.
void TImportacaoSpedMGR::SetDadosC113() {
  if (!DocumentoImportado() || !PodeLancarC11X("C113")) return;
  const bool wEntrada = FLancamentoEntSaiFields->FIndOper == 0;
  TImportacaoC113Padrao* W =
      wEntrada ? static_cast<TImportacaoC113Padrao*>(FImportacaoC113Ent) : static_cast<TImportacaoC113Padrao*>(FImportacaoC113Sai);
  if (!W) return;
  const std::string wPart = Trim(Campo(4));
  // Must run before FCodTerAtu is read below, as that field holds the participant of the latest
  // call.
  if (!wPart.empty()) SetParticipanteAtual(wPart, FLancamentoEntSaiFields->FModelo);
  ++FOrdemDocFRef;
  W->InicializaVariaveis();
  W->SetCODEMP_Lay(FCodEmp);
  W->SetCHAVE_Lay(FLancamentoEntSaiFields->FChave);
  W->SetORDEMIC_Lay(FOrdemIC);
  W->SetORDEMDOCFREF_Lay(FOrdemDocFRef);
  // The test on wPart matters: without it, a record with no participant would take the code left
  // by an earlier record.
  if (!wPart.empty() && FCodTerAtu > 0) W->SetCODTER_Lay(FCodTerAtu);
  // Only the exits' writer receives the participant's document, taken from the participants read
  // earlier in the import; one that is not found there is left unset.
  if (!wEntrada) {
    const auto i = FParticipantesImportados.find(wPart);
    if (!wPart.empty() && i != FParticipantesImportados.end()) FImportacaoC113Sai->SetCNPJTer_Lay(i->second);
  }
  W->SetINDEMIT_Lay(InteiroCampo(Campo(3), -1));
  const std::string wModelo = Trim(Campo(5)), wSerie = Trim(Campo(6)), wSubSerie = Trim(Campo(7));
  // A blank or non-numeric number becomes 0, which the test before SetRegistro counts as not
  // given.
  const int wNumero = InteiroCampo(Campo(8), 0), wOper = InteiroCampo(Campo(2), 0);
  W->SetDOCFIS_Lay(wModelo);
  W->SetSERIE_Lay(wSerie);
  W->SetSUBSERIE_Lay(wSubSerie);
  W->SetNUMDOC_Lay(wNumero);
  const TDateTime wEmissao = GetDataFormatada(Trim(Campo(9)));
  if (wEmissao.Value > 0) W->SetDTEMISSAO_Lay(wEmissao);
  if (wEntrada) W->SetALTCODTER_Lay(FAltCodTer);
  W->SetINDOPER_Lay(wOper);
  // A blank key stays blank instead of going through the mask.
  const std::string wChave = Trim(Campo(10)).empty() ? std::string() : TChaveNFE::GetMask(Trim(Campo(10)));
  W->SetCHAVENFE_Lay(wChave);
  if (!wModelo.empty() || !wSerie.empty() || !wSubSerie.empty() || !wChave.empty() || wNumero != 0 || wOper != 0) {
    W->SetRegistro();
    // The writer can leave its row in insert or edit state, so the row is posted here; one already
    // posted is left alone.
    if (TDAOFactory* d = W->GetDAOC113(); d && (d->GetState() == sdInsertDAO || d->GetState() == sdEditDAO)) d->Post();
  }
}

// Adds a fiscal coupon under the current C110, numbered by its own counter.
void TImportacaoSpedMGR::SetDadosC114() {
  if (!DocumentoImportado() || !PodeLancarC11X("C114")) return;
  auto* I = FLancamentoEntSaiFields->FIndOper == 0 ? static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(FInfComEntDAO)
                                                   : static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(FInfComSaiDAO);
  TDAOFactory* M = I ? static_cast<TDAOFactory*>(I->GetDAOCupomFiscal()) : nullptr;
  if (!M) return;
  ++FOrdemCupRef;
  M->Append();
  if (M->GetHugeFileForTpIntegracao()) M->SetSESSAO(M->GetSessaoImp());
  M->FN("BDCODEMP").SetAsInteger(FCodEmp);
  M->FN("BDCHAVE").SetAsInteger(FLancamentoEntSaiFields->FChave);
  M->FN("BDORDEMIC").SetAsInteger(FOrdemIC);
  M->FN("BDORDEMCUPREF").SetAsInteger(FOrdemCupRef);
  {
    // The model's code and description come from the table of document types. A model that is not
    // in the table leaves all three columns unset, the text read from the file included.
    TTextoSQL q("SELECT BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS FROM OKA_BASE_TTABDOCFIS WHERE BDDOCFIS = ");
    q.Literal(Trim(Campo(2)));
    const auto l = Consulta(q);
    if (!l.empty()) {
      M->FN("BDCODDOCFIS").SetAsInteger(l[0].AsInteger());
      TextoNaColuna(M, "BDDOCFIS", l[1].AsStringDef());
      TextoNaColuna(M, "BDDESCDOCFIS", l[2].AsStringDef());
    }
  }
  TextoNaColuna(M, "BDNRSERCAIXA", Trim(Campo(3)));
  // Register and document numbers are written only when they are whole numbers; otherwise the
  // column stays empty rather than 0.
  if (InteiroCampo(Campo(4), -1) >= 0) M->FN("BDNUMCAIXA").SetAsInteger(InteiroCampo(Campo(4), -1));
  if (InteiroCampo(Campo(5), -1) >= 0) M->FN("BDNUMDOC").SetAsInteger(InteiroCampo(Campo(5), -1));
  DataNaColuna(M, "BDDTDOC", Campo(6));
  M->Post();
}

// Adds the collection and delivery places to the exits' complementary information. Documents and
// cities are worked out before the append, so a lookup that fails leaves no half-filled row
// behind.
void TImportacaoSpedMGR::SetDadosC115() {
  if (!DocumentoImportado() || !PodeLancarC11X("C115")) return;
  TDAOFactory* M = FInfComSaiDAO ? FInfComSaiDAO->GetDAOLocalColeta() : nullptr;
  if (!M) return;
  // The places' manager may still lack the session, and the row reads it from there right after
  // the append.
  if (M->GetSessaoImp() == 0 && M->GetHugeFileForTpIntegracao()) M->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
  // Each place brings a company number and a personal number in separate fields; the first is
  // preferred and the second is used when it is blank.
  const std::string wColeta = DocumentoFormatado(Trim(Campo(3)).empty() ? Campo(5) : Campo(3));
  const std::string wEntrega = DocumentoFormatado(Trim(Campo(7)).empty() ? Campo(9) : Campo(7));
  const std::string wIEColeta = Trim(Campo(4)), wIEEntrega = Trim(Campo(8));
  // Finds a city by its IBGE code. A blank, non-numeric or zero code returns no row without a
  // query, and the city columns then stay unset.
  auto wCidade = [](const std::string& prIBGE) {
    std::vector<Variant> r;
    const int wCodigo = InteiroCampo(prIBGE, 0);
    if (wCodigo <= 0) return r;
    TTextoSQL q("SELECT BDCODCID, BDNOMCID FROM TCIDADE WHERE BDCODIBGE = ");
    q << wCodigo;
    return Consulta(q);
  };
  const auto wCidColeta = wCidade(Campo(6)), wCidEntrega = wCidade(Campo(10));
  M->Append();
  if (M->GetHugeFileForTpIntegracao()) M->SetSESSAO(M->GetSessaoImp());
  ++FOrdemLocCol;
  M->FN("BDCODEMP").SetAsInteger(FCodEmp);
  M->FN("BDCHAVE").SetAsInteger(FLancamentoEntSaiFields->FChave);
  M->FN("BDORDEMIC").SetAsInteger(FOrdemIC);
  M->FN("BDORDEMLOCCOL").SetAsInteger(FOrdemLocCol);
  {
    TTextoSQL q("SELECT BDCODTRAN, BDCODEXPTRAN, BDDESCTRAN FROM OKA_BASE_TTABTIPOTRAN WHERE BDCODEXPTRAN = ");
    // A blank or non-numeric type searches for -1, so the query remains valid SQL.
    q << InteiroCampo(Campo(2), -1);
    const auto l = Consulta(q);
    if (!l.empty()) {
      M->FN("BDCODTRAN").SetAsInteger(l[0].AsInteger());
      InteiroNaColuna(M, "BDCODEXPTRAN", l[1].AsInteger());
      TextoNaColuna(M, "BDDESCTRAN", l[2].AsStringDef());
    }
  }
  SetCodigoTerceiro(M, wColeta, "", "BDNOMETERCOLETA", "BDALTCODTERCOLETA", "BDCODTERCOLETA");
  // The document of the file is written after the participant lookup, so the row holds it whatever
  // the lookup finds.
  TextoNaColuna(M, "BDCNPJCOLETA", wColeta);
  // A place without a state registration is stored as "ISENTO", the usual word for exempt; the
  // delivery place follows the same rule.
  TextoNaColuna(M, "BDIETERCOLETA", wIEColeta.empty() ? std::string("ISENTO") : wIEColeta);
  SetCodigoTerceiro(M, wEntrega, "", "BDNOMETERENTREGA", "BDALTCODTERENTREGA", "BDCODTERENTREGA");
  TextoNaColuna(M, "BDCNPJENTREGA", wEntrega);
  TextoNaColuna(M, "BDIETERENTREGA", wIEEntrega.empty() ? std::string("ISENTO") : wIEEntrega);
  if (!wCidColeta.empty()) {
    M->FN("BDCODCIDCOLETA").SetAsInteger(wCidColeta[0].AsInteger());
    TextoNaColuna(M, "BDNOMCIDCOLETA", wCidColeta[1].AsStringDef());
  }
  if (!wCidEntrega.empty()) {
    M->FN("BDCODCIDENTREGA").SetAsInteger(wCidEntrega[0].AsInteger());
    TextoNaColuna(M, "BDNOMCIDENTREGA", wCidEntrega[1].AsStringDef());
  }
  M->Post();
}

// Adds a CF-e coupon under the current C110. Unlike the other numbers of this group, the coupon
// number is mandatory: a blank or invalid one raises instead of leaving the column empty.
void TImportacaoSpedMGR::SetDadosC116() {
  if (!DocumentoImportado() || !PodeLancarC11X("C116")) return;
  auto* I = FLancamentoEntSaiFields->FIndOper == 0 ? static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(FInfComEntDAO)
                                                   : static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(FInfComSaiDAO);
  TDAOFactory* M = I ? static_cast<TDAOFactory*>(I->GetDAOCupomRef()) : nullptr;
  if (!M) return;
  // The coupon number is read before anything is appended: a number that is none stops the run.
  const int wNumero = InteiroEstrito(Campo(5));
  ++FOrdemCupomRef;
  M->Append();
  if (M->GetHugeFileForTpIntegracao()) M->SetSESSAO(M->GetSessaoImp());
  M->FN("BDCODEMP").SetAsInteger(FCodEmp);
  M->FN("BDCHAVE").SetAsInteger(FLancamentoEntSaiFields->FChave);
  M->FN("BDORDEMIC").SetAsInteger(FOrdemIC);
  M->FN("BDORDEMCUPOM").SetAsInteger(FOrdemCupomRef);
  // The model is fixed and not taken from the record's own model field.
  M->FN("BDMODELO").SetAsInteger(59);
  TextoNaColuna(M, "BDCODEQUIPSAT", Trim(Campo(3)));
  TextoNaColuna(M, "BDCHAVECFE", Trim(Campo(4)).empty() ? std::string() : TChaveNFE::GetMask(Trim(Campo(4))));
  M->FN("BDNUMCUPOM").SetAsInteger(wNumero);
  DataNaColuna(M, "BDDATADOC", Campo(6));
  M->Post();
}

// ---- C120, C140, C141, C160 --------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosC120() {
  // Import documents belong to incoming entries, so the record is ignored for an outgoing one. The
  // writer is cleared, filled and then run, and SetRegistro must stay last because it uses the
  // values set before it.
  if (!DocumentoImportado() || FLancamentoEntSaiFields->FIndOper != 0 || !FImportacaoC120) return;
  TImportacaoMovEntC120* W = FImportacaoC120;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(FLancamentoEntSaiFields->FChave);
  // A blank or non-numeric document type is handed over as -1, which keeps it apart from a real
  // type 0.
  W->SetCodDocImpLay(InteiroCampo(Campo(2), -1));
  W->SetNumDocImpLay(Trim(Campo(3)));
  W->SetNumDrawLay(Trim(Campo(6)));
  W->SetVlrPagoPISLay(GetValorCurr(Campo(4)));
  W->SetVlrPagoCofinsLay(GetValorCurr(Campo(5)));
  W->SetRegistro();
}

// Writes no row: it keeps the kind and number of the title for the C141 records that follow, and
// restarts their order at 0. Each C140 replaces the values of the one before.
void TImportacaoSpedMGR::SetDadosC140() {
  FOrdemParC141 = 0;
  FInd_Tit = Trim(Campo(3));
  FDesc_Tit = Trim(Campo(4));
  FNum_Tit = Trim(Campo(5));
}

// Writes one installment of the title opened by the last C140, to the installment manager of the
// document's side.
void TImportacaoSpedMGR::SetDadosC141() {
  if (!DocumentoImportado()) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  {
    // A company whose installments the system makes keeps the file's only when it says so.
    TTextoSQL q("SELECT BDLANCAPARCELAAUTO, BDMANTERPARCELAS FROM TEMPRESAS WHERE BDCODEMP = ");
    q << FCodEmp;
    const auto l = Consulta(q);
    // With automatic installments "TRUE" and the keep mark blank, the file's installment is
    // dropped; with both "TRUE", or with no automatic installments, it is imported. A company that
    // is not found imports it too.
    if (!l.empty() && SameText(Trim(l[0].AsStringDef()), "TRUE") && !SameText(Trim(l[1].AsStringDef()), "TRUE")) return;
  }
  TMovParMGR* P = r->FIndOper == 0 ? static_cast<TMovParMGR*>(FMovParEntDAO) : static_cast<TMovParMGR*>(FMovParSaiDAO);
  if (!P) return;
  // Only the exits work by session; one still at 0 is filled before the new row copies it.
  if (r->FIndOper == 1 && P->GetHugeFileForTpIntegracao() && P->GetSessaoImp() == 0)
    P->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
  ++FOrdemParC141;
  P->Append();
  if (P->GetHugeFileForTpIntegracao()) P->SetSESSAO(P->GetSessaoImp());
  P->SetCODEMP(FCodEmp);
  P->SetCHAVE(r->FChave);
  // The order is the position under the C140 (1, 2, 3), while the installment number below is the
  // one the file states; the two may differ.
  P->SetORDEMPAR(FOrdemParC141);
  P->SetPARCELAPAR(InteiroCampo(Campo(2), 0));
  const TDateTime wVencimento = GetDataFormatada(Trim(Campo(3)));
  if (wVencimento.Value > 0) P->SetDATAVENCTOPAR(wVencimento);
  // The file gives a single amount, so net and gross receive the same value.
  P->SetVALORPAR(GetValorCurr(Campo(4)));
  P->SetVALORBRUTO(GetValorCurr(Campo(4)));
  // The title number goes to the column of its kind, so 00 with number "123" fills the duplicata
  // with "123". A kind outside these five leaves the installment without a title number.
  if (FInd_Tit == "00") P->SetDUPLICATAPAR(FNum_Tit);
  else if (FInd_Tit == "01") P->SetCHEQUEPAR(FNum_Tit);
  else if (FInd_Tit == "02") P->SetPROMISSPAR(FNum_Tit);
  else if (FInd_Tit == "03") P->SetRECIBOPAR(FNum_Tit);
  else if (FInd_Tit == "99") P->SetOUTROSPAR(FNum_Tit);
  P->Post();
}

void TImportacaoSpedMGR::SetDadosC160() {
  // Transport volumes exist for outgoing documents only; the record is ignored for incoming ones.
  if (!DocumentoImportado() || FLancamentoEntSaiFields->FIndOper != 1 || !FImportacaoC160) return;
  const std::string wPart = Trim(Campo(2));
  SetParticipanteAtual(wPart, FLancamentoEntSaiFields->FModelo);
  TImportacaoMovSaiC160* W = FImportacaoC160;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(FLancamentoEntSaiFields->FChave);
  // The carrier's document comes from the participants read earlier in the import; a blank or
  // unknown carrier code leaves it unset.
  if (const auto i = FParticipantesImportados.find(wPart); !wPart.empty() && i != FParticipantesImportados.end())
    W->SetCNPJTerLay(i->second);
  const std::string wPlaca = Trim(Campo(3));
  // Puts the hyphen after the third character and keeps at most four more: "ABC1234" becomes
  // "ABC-1234". The size test is needed because substr raises when it starts beyond the end of a
  // shorter text.
  if (!wPlaca.empty()) W->SetPlacaIdLay(wPlaca.substr(0, 3) + "-" + (wPlaca.size() > 3 ? wPlaca.substr(3, 4) : std::string()));
  W->SetQtdVolTranLay(GetValorCurr(Campo(4)));
  W->SetPesoBrutoLay(GetValorCurr(Campo(5)));
  W->SetPesoLiquidoLay(GetValorCurr(Campo(6)));
  W->SetUFLay(Trim(Campo(7)));
  // Comes before SetRegistro, so the row is written with the exits' session.
  if (FVolTranSaiDAO && FVolTranSaiDAO->GetSessaoImp() == 0)
    FVolTranSaiDAO->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
  W->SetRegistro();
}

// ---- C195, C197, D195, D197 -------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosC195() {
  // Opens an observation of the current document. It takes the next FOrdemObs and restarts the
  // adjustment counter, and the C197 records that follow rely on both, so it has to be handled
  // before them.
  if (!DocumentoImportado() || !FImportacaoC195) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TImportacaoC195Padrao* W = FImportacaoC195;
  W->InicializaVariaveis();
  ++FOrdemObs;
  FOrdemOutObr = 0;
  const bool wEntrada = r->FIndOper == 0;
  TOKA_EMP_TC195PADRAOMGR* O = wEntrada ? static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195ENTDAO)
                                        : static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195SAIDAO);
  // One writer serves both sides, so its observation manager and product writer are pointed at the
  // current side on each record.
  W->SetDaoC195(O);
  W->SetImportacaoMovPro(wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                  : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai));
  if (!O) return;
  // The file's observations follow those the entry already holds.
  if (!O->IsEmpty() && TDAOFactory::CampoInteiro(O, "BDCODEMP") == FCodEmp &&
      TDAOFactory::CampoInteiro(O, "BDCHAVE") == r->FChave && TDAOFactory::CampoInteiro(O, "BDORDEMOBS") > 0)
    FOrdemObs = std::max(FOrdemObs, TDAOFactory::CampoInteiro(O, "BDORDEMOBS") + 1);
  W->SetCODEMP_Lay(FCodEmp);
  W->SetCHAVE_Lay(r->FChave);
  W->SetORDEMOBS_Lay(FOrdemObs);
  W->SetCODEXP_Lay(Trim(Campo(2)));
  // The cut counts characters and comes before the trim, so the text never exceeds the limit, and
  // blanks left at the cut are removed.
  W->SetDESCCOMPL_Lay(Trim(CortaTextoUtf8(Campo(3), cTamanhoDescricao)));
  W->SetChaveSped(r->FChaveSped);
  W->SetRegistro(FPossuiProdutos, GetCheckBoxChecked(FEditCkObservacoes));
}

// The transport counterpart of C195, with its own managers. It shares FOrdemObs and FOrdemOutObr
// with C195, so observations of both kinds draw from one sequence within a document.
void TImportacaoSpedMGR::SetDadosD195() {
  if (!DocumentoImportado() || !FImportacaoD195) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TImportacaoD195Padrao* W = FImportacaoD195;
  W->InicializaVariaveis();
  ++FOrdemObs;
  FOrdemOutObr = 0;
  const bool wEntrada = r->FIndOper == 0;
  TOKA_EMP_TD195PADRAOMGR* O = wEntrada ? static_cast<TOKA_EMP_TD195PADRAOMGR*>(FOKA_EMP_TD195ENTDAO)
                                        : static_cast<TOKA_EMP_TD195PADRAOMGR*>(FOKA_EMP_TD195SAIDAO);
  W->SetDaoD195(O);
  W->SetImportacaoMovPro(wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                  : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai));
  // The writer is told the side explicitly, as the D195 writer is common to incoming and outgoing.
  W->SetOrigemProd(wEntrada ? topEntrada : topSaida);
  if (!O) return;
  // Continues after the observation the manager stands on when it belongs to this same document:
  // with FOrdemObs at 1 and a current row of order 3, the new one gets max(1, 3 + 1) = 4. A row of
  // another company or key is ignored.
  if (!O->IsEmpty() && TDAOFactory::CampoInteiro(O, "BDCODEMP") == FCodEmp &&
      TDAOFactory::CampoInteiro(O, "BDCHAVE") == r->FChave && TDAOFactory::CampoInteiro(O, "BDORDEMOBS") > 0)
    FOrdemObs = std::max(FOrdemObs, TDAOFactory::CampoInteiro(O, "BDORDEMOBS") + 1);
  W->SetCODEMP_Lay(FCodEmp);
  W->SetCHAVE_Lay(r->FChave);
  W->SetORDEMOBS_Lay(FOrdemObs);
  W->SetCODEXP_Lay(Trim(Campo(2)));
  W->SetDESCCOMPL_Lay(Trim(CortaTextoUtf8(Campo(3), cTamanhoDescricao)));
  W->SetChaveSped(r->FChaveSped);
  W->SetRegistro(FPossuiProdutos, GetCheckBoxChecked(FEditCkProdutos));
}

// Adds an adjustment to the observation opened last. For an incoming entry it first removes a
// matching system-generated adjustment, then hands the values to the writer, and for two codes it
// finally updates the item line. Each of these steps moves the cursors of the managers it
// searches.
void TImportacaoSpedMGR::SetDadosC197() {
  if (!DocumentoImportado() || !FImportacaoC197) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  const bool wEntrada = r->FIndOper == 0;
  // Zero means that no observation was opened for the document; the adjustment would have no
  // parent, so it is skipped with a warning that names the key and the side.
  if (FOrdemObs == 0) {
    FInconsistencias->Add_Atencao("Registro C195 não encontrado para o C197 na chave " + IntToStr(r->FChave) +
                                      (wEntrada ? " das entradas" : " das saídas") + ", registro não será importado",
                                  false, GetChaveSpedLan());
    return;
  }
  TOKA_EMP_TC195PADRAOMGR* O = wEntrada ? static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195ENTDAO)
                                        : static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195SAIDAO);
  if (!O) return;
  Toka_emp_tc197PadraoMGR* J = O->GetDAOOutrasObrigacoesTributaveis();
  // A file adjustment replaces the rate-differential adjustment the system generated for the same
  // incoming entry: that observation goes with every adjustment and link it has (all of them, not
  // only those after the matched row).
  if (wEntrada && J && !J->IsEmpty() && J->GetAjuAut() && O->GetAjuAut()) {
    const int wCodAju = O->GetCodAju(Trim(Campo(2)));
    // The adjustment has to match by company, key and internal code; a code that is not known (0
    // or less) replaces nothing.
    if (wCodAju > 0 && J->SearchKey("BDCODEMP;BDCHAVE;BDCODAJU", {Variant(FCodEmp), Variant(r->FChave), Variant(wCodAju)})) {
      // Read before any deletion, since the row that holds this order is itself among those
      // deleted.
      const int wOrdem = TDAOFactory::CampoInteiro(J, "BDORDEMOBS");
      // The type of the observation decides: an adjustment with the same code under an observation
      // of another type stays.
      if (O->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {Variant(FCodEmp), Variant(r->FChave), Variant(wOrdem)}) &&
          TDAOFactory::CampoInteiro(O, "BDCODTIPO") == cTipoDiferencialAliquota) {
        auto wApaga = [&](TDAOFactory* prDAO) {
          if (!prDAO) return;
          // The search is repeated after each deletion until nothing matches, so it does not
          // depend on where the cursor lands after a delete.
          while (prDAO->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {Variant(FCodEmp), Variant(r->FChave), Variant(wOrdem)}))
            prDAO->Delete();
        };
        // Adjustments and links go first and the observation last, so no child row is left
        // pointing at a parent that has gone. The observation is searched again before its own
        // deletion, so the delete falls on the right row.
        wApaga(J);
        wApaga(O->GetTOL_OKA_EMP_TC195());
        wApaga(O->GetTOL_OKA_EMP_TC195PR());
        if (O->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {Variant(FCodEmp), Variant(r->FChave), Variant(wOrdem)}))
          O->Delete();
      }
    }
  }
  TImportacaoC197Padrao* W = FImportacaoC197;
  W->InicializaVariaveis();
  ++FOrdemOutObr;
  // After a state adjustment-code plan the file's adjustments stay only for a company that keeps them.
  if (O->GetAplicouPlanoCAT() && !MantemAjustesAposPlano(FCodEmp)) return;
  TImportacaoMovProPadrao* wProdutos = wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                                : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
  // The managers are set after InicializaVariaveis and on each record, as the same writer serves
  // both sides.
  W->SetDAOC197(J);
  // A side without a product writer passes a null manager on.
  W->SetDaoMovPro(wProdutos ? wProdutos->GetDAOMovProd() : nullptr);
  W->SetDaoItem(wEntrada ? static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO) : FLancamentoItemSaidaDAO);
  W->SetDAOC195(O);
  W->SetImportacaoMovPro(wProdutos);
  W->SetOrigemProduto(topSaida);
  W->SetCODEMP_Lay(FCodEmp);
  W->SetCHAVE_Lay(r->FChave);
  W->SetORDEMOBS_Lay(FOrdemObs);
  // Numbers the adjustment within its observation: the first after a C195 is 1, the next 2.
  W->SetORDEMOUTOBR_Lay(FOrdemOutObr);
  W->SetCODITEM_Lay(Trim(Campo(4)));
  W->SetCODAJUPAD_Lay(Trim(Campo(2)));
  W->SetDESCCOMPL_Lay(Trim(CortaTextoUtf8(Campo(3), cTamanhoDescricao)));
  Currency wBase = GetValorCurr(Campo(5)), wAliq = GetValorCurr(Campo(6)), wICMS = GetValorCurr(Campo(7)),
           wOutros = GetValorCurr(Campo(8));
  // A cancelled note of a company that zeroes cancelled notes keeps its adjustments without values.
  if (TVerificaoNotasCanceladas::IsCancelada(r->FCodSitNF)) {
    // The parameters are read just for a cancelled note, and the unique_ptr frees them at the end
    // of the block, as this manager is created without an owner.
    std::unique_ptr<TTPARGERMGR> wParametros(TTPARGERMGR::CreateMgr(nullptr));
    if (wParametros->GetZERANFCANCELADA()) wBase = wAliq = wICMS = wOutros = Currency();
  }
  W->SetBICMS_Lay(wBase);
  W->SetALIQICMS_Lay(wAliq);
  W->SetVLRICMS_Lay(wICMS);
  W->SetOUTVLR_Lay(wOutros);
  W->SetChaveSped(r->FChaveSped);
  // All the values above must be set by now; the argument says whether product lines are launched
  // for this side.
  W->SetRegistro(GetLancaProdutos(r->FIndOper));
  // Two ST codes of Minas Gerais move their base and non-taxed value onto the entry's last item line.
  const std::string wCodigo = AnsiUpperCase(Trim(Campo(2)));
  // Goes on only for an incoming entry with one of these codes and a positive base or a positive
  // value; one of the two amounts is enough.
  if (!wEntrada || (wCodigo != "MG71000501" && wCodigo != "MG71010501") ||
      (GetValorCurr(Campo(5)) <= Currency() && GetValorCurr(Campo(7)) <= Currency()))
    return;
  TDAOFactory* I = FLancamentoItemEntradaDAO;
  if (!I || I->IsEmpty()) return;
  int wUltima = 0;
  // Takes the highest item order of this document, not the last row in position, because the
  // manager may hold items of other documents or in another sequence. Records count from 1. The
  // loop moves the cursor, hence the search that follows it.
  for (int k = 1; k <= I->RecordCount(); ++k) {
    I->SetRecNo(k);
    if (TDAOFactory::CampoInteiro(I, "BDCODEMP") == FCodEmp && TDAOFactory::CampoInteiro(I, "BDCHAVE") == r->FChave)
      wUltima = std::max(wUltima, TDAOFactory::CampoInteiro(I, "BDORDEM"));
  }
  if (wUltima <= 0 || !I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(r->FChave), Variant(wUltima)}))
    return;
  TField* wBaseST = I->FindField("BDBASEST");
  TField* wNaoTrib = I->FindField("BDVALNTRIBST");
  if (!wBaseST || !wNaoTrib) return;
  // -1 marks that there is no base to preserve, since 0 is a possible base. When the item already
  // has retained ICMS above zero, its present base is remembered and put back after the sums.
  Currency wRetida = Currency(-1), wBaseAnterior, wNaoTribAnterior;
  if (TField* f = I->FindField("BDICMSRETENT"); f && f->AsCurrency() > Currency()) wRetida = wBaseST->AsCurrency();
  // From the second adjustment of the observation on, the amounts are added to what the item
  // holds; the first replaces it. A base of 100 followed by one of 50 leaves 100 and then 150.
  if (FOrdemOutObr > 1) {
    wBaseAnterior = wBaseST->AsCurrency();
    wNaoTribAnterior = wNaoTrib->AsCurrency();
  }
  // The earlier amounts were read before this point, because the assignments below overwrite the
  // same fields.
  I->Edit();
  wBaseST->SetAsCurrency(GetValorCurr(Campo(5)) + wBaseAnterior);
  wNaoTrib->SetAsCurrency(GetValorCurr(Campo(7)) + wNaoTribAnterior);
  // Has to come after the sum: an item with retained ICMS keeps its own base, and just the
  // non-taxed value changes.
  if (wRetida >= Currency()) wBaseST->SetAsCurrency(wRetida);
  I->Post();
}

// Adds an adjustment to the observation opened by the last D195. It follows C197 in numbering and
// in handing over values, but replaces no generated adjustment, does not look at the state plan or
// at cancellation, and leaves the item lines alone.
void TImportacaoSpedMGR::SetDadosD197() {
  if (!DocumentoImportado() || !FImportacaoD197) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  const bool wEntrada = r->FIndOper == 0;
  // The same rule as in C197: without an observation the adjustment has no parent, so it is
  // reported and skipped.
  if (FOrdemObs == 0) {
    FInconsistencias->Add_Atencao("Registro D195 não encontrado para o D197 na chave " + IntToStr(r->FChave) +
                                      (wEntrada ? " das entradas" : " das saídas") + ", registro não será importado",
                                  false, GetChaveSpedLan());
    return;
  }
  TOKA_EMP_TD195PADRAOMGR* O = wEntrada ? static_cast<TOKA_EMP_TD195PADRAOMGR*>(FOKA_EMP_TD195ENTDAO)
                                        : static_cast<TOKA_EMP_TD195PADRAOMGR*>(FOKA_EMP_TD195SAIDAO);
  if (!O) return;
  TImportacaoD197Padrao* W = FImportacaoD197;
  W->InicializaVariaveis();
  ++FOrdemOutObr;
  TImportacaoMovProPadrao* wProdutos = wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                                : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
  // Adjustments are written to the child manager of the observation manager of this side, so it is
  // fetched again on each record.
  W->SetDAOD197(O->GetDAOOutrasObrigacoesTributaveis());
  W->SetDaoMovPro(wProdutos ? wProdutos->GetDAOMovProd() : nullptr);
  W->SetDAOD195(O);
  W->SetOrigemProd(wEntrada ? topEntrada : topSaida);
  W->SetCODEMP_Lay(FCodEmp);
  W->SetCHAVE_Lay(r->FChave);
  W->SetORDEMOBS_Lay(FOrdemObs);
  W->SetORDEMOUTOBR_Lay(FOrdemOutObr);
  W->SetCODITEM_Lay(Trim(Campo(4)));
  W->SetCODAJUPAD_Lay(Trim(Campo(2)));
  W->SetDESCCOMPL_Lay(Trim(CortaTextoUtf8(Campo(3), cTamanhoDescricao)));
  W->SetBICMS_Lay(GetValorCurr(Campo(5)));
  W->SetALIQICMS_Lay(GetValorCurr(Campo(6)));
  W->SetVLRICMS_Lay(GetValorCurr(Campo(7)));
  W->SetOUTVLR_Lay(GetValorCurr(Campo(8)));
  W->SetChaveSped(r->FChaveSped);
  // Comes last, as it works from the values set above; the next call clears them before filling
  // its own.
  W->SetRegistro(GetLancaProdutos(r->FIndOper));
}

}  // namespace escrita

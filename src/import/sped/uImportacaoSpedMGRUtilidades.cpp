// The utility and transport documents of the SPED importer: electricity, water and gas notes (C500
// with their items C510 and analytic lines C590), communication notes (D500, D510, D590) and
// transport documents (D100 with D101, the road and cargo complements D110 to D162 and the analytic
// line D190). Each header line becomes an entry or exit header with its register row; items and
// analytic lines become fiscal item lines (or product lines) and analytic rows. Entries' rows hang
// on the entry headers (written by the review), exits' rows in the exits' session with their
// headers; the transport complements exist for exits only.

#include <algorithm>
#include <functional>
#include <memory>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TC500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "entries/sped/uOKA_EMP_TC590TOT.h"
#include "entries/sped/uOKA_EMP_TCOMPLCOND120.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD110SAI.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TD530SAIDBMGR.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoC195Padrao.h"
#include "import/writers/uImportacaoC197Padrao.h"
#include "import/writers/uImportacaoC500Padrao.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoD500Padrao.h"
#include "import/writers/uImportacaoMovItemC590.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "import/writers/uImportacaoMovSaiD110.h"
#include "import/writers/uImportacaoMovSaiD160.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRUtilidades_ {


// The value of an extension line: base × rate / 100 at four places.
Currency ValorExtensao(Currency prBase, Currency prAliquota) {
  // The product is taken before the division and the result is rounded to four places: a base of
  // 200.00 at a rate of 1.65 gives 330 / 100 = 3.3000.
  return RoundCurrency(prBase * prAliquota / Currency(100), 4);
}

// A vehicle plate as the registers keep it: "ABC-1234" (empty when the field is).
std::string PlacaVeiculo(const std::string& prCampo) {
  const std::string t = Trim(prCampo);
  if (t.empty()) return std::string();
  // A text of three characters or fewer has no second part, and the size test keeps substr from
  // being called with a start past the end, which would throw. "ABC1234" becomes "ABC-1234" and
  // "AB" becomes "AB-". At most four characters are taken after the third, so a longer field is
  // cut.
  return t.substr(0, 3) + "-" + (t.size() > 3 ? t.substr(3, 4) : std::string());
}

// The freight indicator of a transport register: "9" (no freight) is the module's 3.
int IndicadorFrete(const std::string& prCampo) {
  // An empty or unreadable field comes out as the fallback -1 and passes through unchanged, so
  // "not given" stays distinct from a real indicator. Of the values read only 9 is recoded; 0, 1
  // and 2 are kept as they are.
  const int i = TImportacaoSpedMGR::GetValorInt(prCampo, -1);
  return i == 9 ? 3 : i;
}

// Field prIndice of an extension line split as read (empty when absent).
std::string CampoExtensao(const std::vector<std::string>& prCampos, size_t prIndice) {
  // Extension lines may be shorter than the positions asked for, so the index is tested here and
  // the callers can read fields 2 to 4 without checking the size.
  return prIndice < prCampos.size() ? prCampos[prIndice] : std::string();
}

// The system's own PIS and COFINS extension lines after a header line: each is consumed only when
// the next line is exactly that register (COFINS only after a PIS line); prGrava receives CST, base,
// rate and the value base × rate / 100 of each line consumed.
template <class FPIS, class FCofins>
void LeExtensoesPISCofins(TImportacaoSpedMGR& prImportador, const char* prPIS, const char* prCofins, FPIS prGravaPIS,
                          FCofins prGravaCofins) {
  // Reads one extension line and hands its values on. An empty vector means that the next line is
  // another register, and the false returned then is what stops the COFINS read after a missing
  // PIS line. Field 2 is the CST, 3 the base and 4 the rate.
  auto wLe = [&](const char* prRegistro, auto& prGrava) {
    const std::vector<std::string> c = prImportador.GetRegKVT(prRegistro);
    if (c.empty()) return false;
    const Currency b = TImportacaoSpedMGR::GetValorCurr(CampoExtensao(c, 3)),
                   a = TImportacaoSpedMGR::GetValorCurr(CampoExtensao(c, 4));
    // The value is computed and not read from the line: a base of 1000.00 at 7.60 reaches the
    // writer as 76.0000.
    prGrava(CampoExtensao(c, 2), b, a, ValorExtensao(b, a));
    return true;
  };
  if (wLe(prPIS, prGravaPIS)) wLe(prCofins, prGravaCofins);
}

// The code of the run's participant (stored or staged) of a CPF/CNPJ as the file gives it or as the
// registry keeps it; -1 when none.
int CodigoParticipanteDocumento(TDAOFactory* prTerceiros, const std::string& prCNPJ) {
  const std::string w = Trim(prCNPJ);
  if (!prTerceiros || w.empty()) return -1;
  // The trimmed text is searched first as it stands, and only when that fails in the form
  // TrataCPFCNPJ gives it. A successful search leaves the manager on the row found, and the code
  // returned below is read from that current row, so no other search may come between the two.
  if (!prTerceiros->SearchKey("BDCGCTER", {Variant(w)}) &&
      !prTerceiros->SearchKey("BDCGCTER", {Variant(TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(w))}))
    return -1;
  return TDAOFactory::CampoInteiro(prTerceiros, "BDCODTER");
}

}  // namespace uImportacaoSpedMGRUtilidades_

using namespace uImportacaoSpedMGRUtilidades_;

// ---- Managers and writers of a pass ---------------------------------------------------------------

void TImportacaoSpedMGR::CriaGerenciadoresUtilidades() {
  // The writers of the pass before borrowed managers already freed.
  FObjetosUtilidades.clear();
  TLancamentoEntradaMGR* E = FLancamentoEntradaDAO;
  TLancamentoSaidaMGR* S = FLancamentoSaidaDAO;
  // With the manager of either side missing nothing is set up, because each side's register
  // managers are created on its header manager and the writers below are filled for both sides in
  // one go.
  if (!E || !S) return;
  // The cities the transport writers look their IBGE codes up in.
  E->SetDAONotasExistentes(Variant(FCodEmp), "");
  S->SetDAONotasExistentes(Variant(FCodEmp), "");
  // Hands a new writer to FObjetosUtilidades, which keeps it until the clear at the start of the
  // next pass, and gives back the plain pointer for the member and the setters. The members
  // therefore do not own the writers and must not delete them.
  auto wGuarda = [this](auto* prObjeto) {
    FObjetosUtilidades.emplace_back(prObjeto);
    return prObjeto;
  };
  // Entries: under the entry headers, written with them by the review.
  FC500EntDAO = TOKA_EMP_TC500ENTDBMGR::CreateMgr(E, true, true);
  FC590EntDAO = TOKA_EMP_TC590TOTENTMGR::CreateMGR(E, true, true);
  FD500EntDAO = TOKA_EMP_TD500ENTDBMGR::CreateMgr(E, true, true);
  FD590EntDAO = TOKA_EMP_TD590TOTENTMGR::CreateMGR(E, true, true);
  FD100EntDAO = TOKA_EMP_TD100ENTMGR::CreateMgr(E, true, true);
  E->AddAggregateDAO({FC500EntDAO, FC590EntDAO, FD500EntDAO, FD590EntDAO, FD100EntDAO});
  // Exits: in the exits' session, flushed with their headers.
  FC500SaiDAO = TOKA_EMP_TC500SAIDBMGR::CreateMgr(S, true, true, true);
  FC590SaiDAO = TOKA_EMP_TC590TOTSAIMGR::CreateMgr(S, true, true, true);
  FD500SaiDAO = TOKA_EMP_TD500SAIDBMGR::CreateMgr(S, true, true, true);
  FD100SaiDAO = TOKA_EMP_TD100SAIMGR::CreateMgr(S, true, true, true);
  S->AddAggregateDAO({FC500SaiDAO, FC590SaiDAO, FD500SaiDAO, FD100SaiDAO});
  // These complement managers belong to the exits' D100 manager and are fetched from it, not
  // created here. The D162 manager comes in turn from the D160 one, so it is null when that is
  // missing; the loop that adds them to the exits skips null entries.
  TOKA_EMP_TD130COMPLCONMGR* wD130 = FD100SaiDAO->GetDAOComplConhecRodCargas();
  TOKA_EMP_TD160CARGATRANSMGR* wD160 = FD100SaiDAO->GetDAOD160CargaTrans();
  TOKA_EMP_TD162DOCFISMGR* wD162 = wD160 ? wD160->GetDAOD162() : nullptr;
  TOKA_EMP_TD110SAIMGR* wD110 = FD100SaiDAO->GetDAOItensServicoTranporte();
  // The D120 manager is created directly on the exit headers, unlike its neighbours, which come
  // from the D100 manager. It joins the same list so that it also becomes an aggregate and takes
  // part in the session walk below.
  FD120DAO = TOKA_EMP_TCOMPLCOND120MGR::CreateMGR(S, true, true, true);
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{wD130, wD160, wD162, wD110, FD120DAO})
    if (d) S->AddAggregateDAO(d);
  // The observations of the utility documents (C595) and their adjustments (C597): second
  // observation managers of each side in the C595 mode.
  FC595EntDAO = TOKA_EMP_TC195ENTMGR::CreateMGR(E, true, true);
  FC595EntDAO->SetTipoOperacao(tpC595C597);
  E->AddAggregateDAO(FC595EntDAO);
  FC595SaiDAO = TOKA_EMP_TC195SAIMGR::CreateMGR(S, true, true, true);
  FC595SaiDAO->SetTipoOperacao(tpC595C597);
  S->AddAggregateDAO(FC595SaiDAO);
  for (TOKA_EMP_TC195PADRAOMGR* d : {static_cast<TOKA_EMP_TC195PADRAOMGR*>(FC595EntDAO),
                                     static_cast<TOKA_EMP_TC195PADRAOMGR*>(FC595SaiDAO)})
    d->SetDAOObservacao(FObservacaoDAO);
  // The observation rows of the C195 tables (C195 and C595) and of the transport documents (D195),
  // entries in memory, exits in the session, take the stored code of the observations the run staged
  // when the observations are confirmed.
  if (FObservacaoDAO)
    for (TDAOFactory* d : {static_cast<TDAOFactory*>(FOKA_EMP_TC195ENTDAO), static_cast<TDAOFactory*>(FC595EntDAO),
                           static_cast<TDAOFactory*>(FOKA_EMP_TC195SAIDAO), static_cast<TDAOFactory*>(FC595SaiDAO),
                           static_cast<TDAOFactory*>(FOKA_EMP_TD195ENTDAO), static_cast<TDAOFactory*>(FOKA_EMP_TD195SAIDAO)})
      if (d) FObservacaoDAO->AddListaDaoDependentes(d);
  // Every session manager under the exits (and their children) carries the exits' session.
  std::function<void(TComponent*)> wSessao = [&](TComponent* prDono) {
    // The session is set only on managers that work with the huge file, but the walk goes down
    // into the children in either case, so a session manager below an ordinary one is reached too.
    if (auto* d = dynamic_cast<TDAOFactory*>(prDono); d && d->GetHugeFileForTpIntegracao()) d->SetSessaoImp(S->GetSessaoImp());
    for (int k = 0; k < prDono->ComponentCount(); ++k) wSessao(prDono->Components(k));
  };
  // This must come after every AddAggregateDAO call on the exits above, since the walk starts from
  // the list of aggregates. A manager added to the list later in this method would miss the
  // session number here.
  for (TDAOFactory* d : S->GetAggregates()) wSessao(d);

  FImportacaoC500Ent = wGuarda(new TImportacaoC500Ent());
  FImportacaoC500Ent->SetDAOC500(FC500EntDAO);
  FImportacaoC500Ent->SetDAOLancPadrao(E);
  FImportacaoC500Sai = wGuarda(new TImportacaoC500Sai());
  FImportacaoC500Sai->SetDAOC500(FC500SaiDAO);
  FImportacaoC500Sai->SetDAOLancPadrao(S);
  FImportacaoC590Ent = wGuarda(new TImportacaoMovItemEntC590());
  FImportacaoC590Ent->SetDAOC590(FC590EntDAO);
  // The analytic writers also receive the item line writer of their side, because an analytic row
  // may be tied to an item line. Entry writers must get the entry item writer and exit writers the
  // exit one.
  FImportacaoC590Ent->SetImportacaoMovItemEnt(FImportacaoItemLancamentoEntrada);
  FImportacaoC590Sai = wGuarda(new TImportacaoMovItemSaiC590());
  FImportacaoC590Sai->SetDAOC590(FC590SaiDAO);
  FImportacaoC590Sai->SetImportacaoMovItemSai(FImportacaoItemLancamentoSaida);
  FImportacaoD500Ent = wGuarda(new TImportacaoD500Ent());
  FImportacaoD500Ent->SetDAOD500(FD500EntDAO);
  FImportacaoD500Ent->SetDAOLancPadrao(E);
  // The three kinds of header writers differ here: D500 and D100 also take the manager of
  // complementary information, which the C500 writers above are not given.
  FImportacaoD500Ent->SetDAOInfCompl(FOKA_BASE_TCADINFCOMDAO);
  FImportacaoD500Sai = wGuarda(new TImportacaoD500Sai());
  FImportacaoD500Sai->SetDAOD500(FD500SaiDAO);
  FImportacaoD500Sai->SetDAOLancPadrao(S);
  FImportacaoD500Sai->SetDAOInfCompl(FOKA_BASE_TCADINFCOMDAO);
  FImportacaoD590Ent = wGuarda(new TImportacaoMovItemEntD590());
  FImportacaoD590Ent->SetDAOD590(FD590EntDAO);
  FImportacaoD590Ent->SetImportacaoMovItemEnt(FImportacaoItemLancamentoEntrada);
  FImportacaoD100Ent = wGuarda(new TImportacaoD100Ent());
  FImportacaoD100Ent->SetDAOD100(FD100EntDAO);
  FImportacaoD100Ent->SetDAOLancPadrao(E);
  FImportacaoD100Ent->SetDAOInfCompl(FOKA_BASE_TCADINFCOMDAO);
  FImportacaoD100Sai = wGuarda(new TImportacaoD100Sai());
  FImportacaoD100Sai->SetDAOD100(FD100SaiDAO);
  FImportacaoD100Sai->SetDAOLancPadrao(S);
  FImportacaoD100Sai->SetDAOInfCompl(FOKA_BASE_TCADINFCOMDAO);
  FImportacaoD110 = wGuarda(new TImportacaoMovSaiD110());
  FImportacaoD110->SetDAOD110(wD110);
  FImportacaoD110->SetDAOProduto(FCadPro_VincDAO);
  FImportacaoD110->SetDAOLancPadrao(S);
  FImportacaoD120 = wGuarda(new TImportacaoMovSaiD120());
  FImportacaoD120->SetDAOD120(FD120DAO);
  FImportacaoD120->SetDAOLancPadrao(S);
  FImportacaoD130 = wGuarda(new TImportacaoMovSaiD130());
  FImportacaoD130->SetDAOD130(wD130);
  FImportacaoD130->SetDAOLancPadrao(S);
  // The D130 and D160 writers get the run's participant manager, the same one in which
  // SetDadosD160 looks up the codes of the documents it registers.
  FImportacaoD130->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoD160 = wGuarda(new TImportacaoMovSaiD160());
  FImportacaoD160->SetDAOD160(wD160);
  FImportacaoD160->SetDAOLancPadrao(S);
  FImportacaoD160->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoD162 = wGuarda(new TImportacaoMovSaiD162());
  FImportacaoD162->SetDAOD162(wD162);
  // The D162 writer is tied to the D160 writer, so that one has to exist first. The documents of a
  // load are written under the load that the D160 writer recorded.
  FImportacaoD162->SetImportacaoD160(FImportacaoD160);
  // The adjustment writer is built before the observation writer because the latter receives it a
  // few lines below. Their target managers are not set here: LigaObservacaoUtilidade chooses them
  // for the side of the document being read.
  FImportacaoC597 = wGuarda(new TImportacaoC197Padrao());
  FImportacaoC597->SetDAOCAPRO_VINC(FCadPro_VincDAO);
  FImportacaoC595 = wGuarda(new TImportacaoC195Padrao());
  FImportacaoC595->SetImportacaoItemEntrada(FLancamentoItemEntradaDAO);
  FImportacaoC595->SetImportacaoItemSaida(FLancamentoItemSaidaDAO);
  FImportacaoC595->SetObservacaoDAO(FObservacaoDAO);
  FImportacaoC595->SetImportacaoC197(FImportacaoC597);
  // The order counters start from zero in each pass. Zero also means "no parent line yet":
  // SetDadosD161 and SetDadosD162 drop their line while FOrdemCarTrans is not positive.
  FOrdemD110 = FOrdemCarTrans = wOrdemSeqD130 = 0;
  // The pointer names an item writer whose gathered rates still wait to be broken down. A value
  // kept from an earlier pass would make FechaAliquotasDocumento act on a writer that has nothing
  // of this pass pending.
  FAliquotasDocumentoPendentes = nullptr;
  FOrdemOutObr = 0;
  FIgnoraC597 = false;
  {
    // The parameter manager is needed just for one flag and is freed at the end of this block. The
    // flag is kept for the whole pass, so SetDadosC597 need not read the parameters again for
    // every adjustment line.
    std::unique_ptr<TTPARGERMGR> wParametros(TTPARGERMGR::CreateMgr(nullptr));
    FZeraCanceladasUtilidade = wParametros->GetZERANFCANCELADA();
  }
}

// ---- Headers ----------------------------------------------------------------------------------------

void TImportacaoSpedMGR::IniciaDocumentoUtilidade(int prIndOper, int prCodSit, TDateTime prDataPeriodo,
                                                  const std::string& prChaveAcesso) {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  // The state of the document before is cleared first, even when the new one turns out not to be
  // importable, since the item and analytic lines that follow look at these flags.
  FIsServicoC100 = false;
  FLancouItemC100Serv = false;
  FNotIsValido = false;
  // This goes back to false with every header, and an item line sets it to true. An analytic line
  // reads it to decide whether it has to create the item line itself.
  FPossuiProdutos = false;
  FPrimeiroItemDocumento = true;
  FDescontoSemTotalAvisado = false;
  FVlrAbatimentoNT = Currency();
  FVLRICMS_UF_DESTLay = Currency();
  r->LimpaLancamentoEntSaiFields();
  // The fields were cleared above, so these results must be set afterwards. The duplicate test
  // runs only for a document that is to be imported and has an access key; a document without a
  // key is never marked as a duplicate here. Either refusal turns FIndOper into -1, which the
  // header methods test straight after this call.
  r->FLancarNF = GetLancarNF(prIndOper, prCodSit, false, prDataPeriodo);
  r->FNotaDuplicada = r->FLancarNF && !Trim(prChaveAcesso).empty() && GetChaveDuplicada(Trim(prChaveAcesso));
  // The children see a document that is not imported.
  r->FIndOper = !r->FLancarNF || r->FNotaDuplicada ? -1 : prIndOper;
}

void TImportacaoSpedMGR::SetParticipantePadraoModelo() {
  // The participant configured for these models stands in for a document that names none. Without
  // a configured code the method returns and the current participant stays as it was, so the
  // caller must still cope with a code that is not positive.
  const int wCod = GetEditCodigoValor(FEditCodTerMod2);
  if (wCod <= 0) return;
  // The registry keeps the participant's state through its city.
  TTextoSQL q("SELECT T.BDNOMETER, U.BDSIGLAUF, T.BDCGCTER, T.BDIETER FROM TTERCEIRO T LEFT JOIN TCIDADE C ON "
              "C.BDCODCID = T.BDCODCID LEFT JOIN TUF U ON U.BDCODUF = C.BDCODUF WHERE T.BDCODTER = ");
  // The code is an integer, so appending it cannot change the shape of the query. Both joins are
  // LEFT joins: a participant without a city, or with a city without a state, still gives its row,
  // and the name and document are not lost with the state.
  q << wCod;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  FCodTerAtu = wCod;
  FAltCodTer = 0;
  if (!l.empty()) {
    FNomeTer = Trim(l[0][0].AsStringDef());
    FSiglaUFTer = Trim(l[0][1].AsStringDef());
    FCGCTerAtu = Trim(l[0][2].AsStringDef());
    FIETerAtu = Trim(l[0][3].AsStringDef());
  }
}

std::string TImportacaoSpedMGR::ChaveSpedUtilidade(const std::string& prData) const {
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  // The value "#" marks a document without an access key and is treated like an empty one. With a
  // key the result is "DFE=" and its digits, and the number and date play no part.
  const std::string wDigitos = r->FChaveNFE == "#" ? std::string() : TiraTodosSinais(r->FChaveNFE);
  if (!wDigitos.empty()) return "DFE=" + wDigitos;
  // Without an access key the document is identified by side, model, series, number and date. An
  // entry of model 06, series 1, number 123 and date 05032024 gives
  // "NOTA=#ENT#06#1#123#05032024#". These fields come from GravaCabecalhoUtilidade, so this method
  // has to be called after it.
  std::string k = std::string("NOTA=#") + (r->FIndOper == 0 ? "ENT" : "SAI") + "#" + r->FModelo + "#" + r->FSerie +
                  "#" + IntToStr(r->FNumDocIni) + "#" + prData + "#";
  // Blanks are removed from the whole key, so a series padded with spaces gives the same key as
  // one without them.
  k.erase(std::remove(k.begin(), k.end(), ' '), k.end());
  return k;
}

void TImportacaoSpedMGR::GravaCabecalhoUtilidade(int prCampoNumero, int prCampoEmissao, int prCampoEntSai) {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  // The participant is taken from the current-participant members, so the caller must have
  // resolved it before this call. A code that is not positive is stored as -1. The three
  // parameters are field positions, because the registers place number and dates differently: 10,
  // 11 and 12 in C500, 9, 10 and 11 in D500, 9, 11 and 12 in D100.
  r->FCodTer = FCodTerAtu > 0 ? FCodTerAtu : -1;
  // One line stands for one document, so the first and the last number are the same. An unreadable
  // number is stored as -1.
  r->FNumDocIni = r->FNumDocFim = TImportacaoSpedMGR::GetValorInt(Campo(prCampoNumero), -1);
  r->FModelo = Trim(Campo(5));
  r->FEspecie = GetEspecieTabela(r->FModelo);
  // A model that the species table does not know is stored with the mark "#", so the species is
  // never left empty.
  if (r->FEspecie.empty()) r->FEspecie = "#";
  r->FSerie = Campo(7);
  r->FSubSerie = Campo(8);
  r->FEmitente = TImportacaoSpedMGR::GetValorInt(Campo(3), -1);
  r->FCodSitNF = TImportacaoSpedMGR::GetValorInt(Campo(6), -1);
  // The side is read again from the line and replaces what IniciaDocumentoUtilidade decided. This
  // is why the header methods must return on a negative FIndOper before calling here: a refused
  // document would otherwise look importable again.
  r->FIndOper = TImportacaoSpedMGR::GetValorInt(Campo(2), -1);
  r->FCONDPGTO = 0;
  const std::string wEmi = Trim(Campo(prCampoEmissao)), wEntSai = Trim(Campo(prCampoEntSai));
  // A date of -1 means "not given". An empty entry or exit date takes the issue date, so with both
  // fields empty both dates become -1; SetDadosD100 looks for that and fills in the period's end.
  r->FDataEmissao = !wEmi.empty() ? GetDataFormatada(wEmi) : TDateTime(-1.0);
  r->FDataEntSai = !wEntSai.empty() ? GetDataFormatada(wEntSai) : r->FDataEmissao;
  PoeParticipanteAtual(*r);
}

// ---- C500 to C590 -----------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosC500() {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!r) return;
  // Observations are numbered per document. A zero here also tells SetDadosC597 that no C595 line
  // has come yet.
  FOrdemObs = 0;
  const int wOper = TImportacaoSpedMGR::GetValorInt(Campo(2), -1);
  // The access key exists only on longer lines, so the number of fields is tested first. A shorter
  // line gives an empty key, which skips the duplicate test and leads to the key made of number
  // and date.
  const std::string wChave = FArrCampos.size() > 28 ? Trim(Campo(28)) : std::string();
  // The date that decides on importing is the issue date (field 11) for exits and the entry date
  // (field 12) for entries.
  const std::string wData = Trim(Campo(wOper == 1 ? 11 : 12));
  IniciaDocumentoUtilidade(wOper, TImportacaoSpedMGR::GetValorInt(Campo(6), -1), wData.empty() ? TDateTime(-1.0) : GetDataFormatada(wData),
                           wChave);
  if (r->FIndOper < 0) return;
  SetParticipanteAtual(Trim(Campo(4)), Trim(Campo(5)));
  std::string wCodTerLay = Trim(Campo(4));
  // If the file's participant is not found, the configured one takes its place, and the layout
  // code is replaced with it so that the header does not point to one participant and name
  // another.
  if (FCodTerAtu <= 0) {
    SetParticipantePadraoModelo();
    wCodTerLay = IntToStr(GetEditCodigoValor(FEditCodTerMod2));
  }
  GravaCabecalhoUtilidade(10, 11, 12);
  r->FCodTerLay = wCodTerLay;
  // The access key has to be in the header before the next line, because ChaveSpedUtilidade
  // prefers it to the number and date.
  if (!wChave.empty()) r->FChaveNFE = TChaveNFE::GetMask(wChave);
  r->FChaveSped = ChaveSpedUtilidade(Campo(11));
  SetDadosLancamento(false);
  // SetDadosLancamento gives the header its key. Without a positive one there is no header for the
  // register row to hang on, so nothing more is written.
  if (r->FChave <= 0) return;
  FIndOpUltNotaC500 = wOper != 0 ? 1 : 0;
  TImportacaoC500Padrao* c = wOper != 0 ? static_cast<TImportacaoC500Padrao*>(FImportacaoC500Sai)
                                        : static_cast<TImportacaoC500Padrao*>(FImportacaoC500Ent);
  if (!c) return;
  // The same writer serves all documents of its side. Clearing it first keeps optional fields,
  // such as those set only for longer lines below, from carrying over from the document before.
  c->InicializaVariaveis();
  c->SetCodEmpLay(FCodEmp);
  c->SetChaveLay(r->FChave);
  c->SetCodTensaoLay(TImportacaoSpedMGR::GetValorInt(Campo(27), -1));
  c->SetOrdemInfComLay(Campo(23));
  c->SetOrdemConsLay(TImportacaoSpedMGR::GetValorInt(Campo(9), -1));
  c->SetVlrCobTerLay(GetValorCurr(Campo(17)));
  c->SetVlrConsForLay(GetValorCurr(Campo(15)));
  c->SetVlrDespAceLay(GetValorCurr(Campo(18)));
  c->SetVlrPISLay(GetValorCurr(Campo(24)));
  c->SetVl_PISLay(GetValorCurr(Campo(24)));
  c->SetVlrCofinsLay(GetValorCurr(Campo(25)));
  c->SetVl_CofinsLay(GetValorCurr(Campo(25)));
  const int wLigacao = TImportacaoSpedMGR::GetValorInt(Campo(26), -1);
  // The file numbers the connection types from 1 and the register from 0: a 2 in the file is
  // stored as 1. Zero, an empty field or an unreadable one becomes -1, not given.
  c->SetTipoLigacaoLay(wLigacao > 0 ? wLigacao - 1 : -1);
  if (FArrCampos.size() > 29) {
    const int wFin = TImportacaoSpedMGR::GetValorInt(Campo(29), -1);
    // The number is read and written back as text, which drops leading zeros ("01" becomes "1")
    // and turns a missing or unreadable value into an empty text. The destination indicator below
    // is treated in the same way.
    c->SetFinDocELay(wFin >= 0 ? IntToStr(wFin) : std::string());
    if (!Trim(Campo(30)).empty()) c->SetChvDocERefLay(TChaveNFE::GetMask(Trim(Campo(30))));
    const int wDest = TImportacaoSpedMGR::GetValorInt(Campo(31), -1);
    c->SetIndDestLay(wDest >= 0 ? IntToStr(wDest) : std::string());
    c->SetCodMunDestLay(TImportacaoSpedMGR::GetValorInt(Campo(32), -1));
    c->SetCodCtaLay(std::string());
  }
  if (FArrCampos.size() > 35) {
    c->SetModelo(TImportacaoSpedMGR::GetValorInt(Campo(34), -1));
    c->SetHASHDOCREF(std::string());
    c->SetSerie(Campo(36));
    c->SetDocumento(TImportacaoSpedMGR::GetValorInt(Campo(37), -1));
    const std::string p = Trim(Campo(38));
    // The file gives month and year, and the register keeps year and month so that periods sort as
    // numbers: "032024" becomes 202403. A text that is not six characters long or not a positive
    // number leaves the period unset.
    if (p.size() == 6 && TImportacaoSpedMGR::GetValorInt(p, -1) > 0) c->SetPeriodo(TImportacaoSpedMGR::GetValorInt(p.substr(2, 4) + p.substr(0, 2), -1));
    c->SetEnergiaInjetada(GetValorCurr(Campo(39)));
    c->SetOutrasDeducoes(GetValorCurr(Campo(40)));
  }
  // If the extension lines follow, their computed values replace those set above through
  // SetVl_PISLay and SetVl_CofinsLay, while the amounts set through SetVlrPISLay and
  // SetVlrCofinsLay are not touched. With 16.00 in field 24 and an extension of 1000.00 at 1.65,
  // SetVl_PISLay ends with 16.50.
  LeExtensoesPISCofins(
      *this, "C590_KVT_PIS", "C590_KVT_Cofins",
      [c](const std::string& prCST, Currency prBase, Currency prAliq, Currency prValor) {
        c->SetCodCSTPISLay(prCST);
        c->SetVl_BC_PISLay(prBase);
        c->SetAliq_PISLay(prAliq);
        c->SetVl_PISLay(prValor);
      },
      [c](const std::string& prCST, Currency prBase, Currency prAliq, Currency prValor) {
        c->SetCodCSTCofinsLay(prCST);
        c->SetVl_BC_CofinsLay(prBase);
        c->SetAliq_CofinsLay(prAliq);
        c->SetVl_CofinsLay(prValor);
      });
  // The row is recorded only now, after the extension lines have been read, because their CST,
  // base and rate belong to this same row.
  c->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosItemUtilidade(bool prComST) {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  TLancamentoProdutosFields* p = FLancamentoProdutosFields;
  // This is set before the test of the document and whichever form the item takes below. It tells
  // the analytic lines that item lines exist, so they do not create a second set for the same
  // amounts.
  FPossuiProdutos = true;
  if (!DocumentoImportado() || !f || !p) return;
  f->LimpaLancamentoItemEntSaiFields();
  p->LimpaLancamentoProdutosFields();
  const int wNat = GetNaturezaCFOP(Campo(10));
  // An item becomes either a product line or a fiscal item line, never both. Product lines need
  // the user's option and a side for which products are written.
  if (GetCheckBoxChecked(FEditckLancamentoProduto) && GetLancaProdutos(r->FIndOper)) {
    p->FChave = r->FChave;
    p->FCODNAT = wNat;
    // The codes of the file are kept beside the resolved ones: the CFOP as read goes here, while
    // the nature found for it goes in FCODNAT.
    p->FCODNATPRODARQ = Campo(10);
    p->FORDEMPRODARQ = Campo(2);
    p->FCODPRODARQ = Campo(3);
    p->FMOVFISICO = "TRUE";
    p->FCSTICMS = Campo(9);
    p->FQTDITEM = GetValorCurr(Campo(5));
    p->FVLRITEM = GetValorCurr(Campo(7));
    p->FVLRDESC = GetValorCurr(Campo(8));
    p->FBCICMS = GetValorCurr(Campo(11));
    p->FALIQICMS = GetValorCurr(Campo(12));
    p->FVLRICMS = GetValorCurr(Campo(13));
    // C510 holds one more field than D510 before the contributions, so PIS and COFINS sit at 19
    // and 20 there and at 18 and 19 in D510.
    p->FVLRPIS = GetValorCurr(Campo(prComST ? 19 : 18));
    p->FVLRCOFINS = GetValorCurr(Campo(prComST ? 20 : 19));
    p->FCHAVESPED = r->FChaveSped;
    p->FAPEUNIMED = Campo(6);
    SetLancaUnidadeMedida(Campo(6));
    // This call must precede the complement below, which hangs on the order numbers FORDEM and
    // FORDEMPRO of the product line and writes nothing while they are not positive.
    SetDadosLancamentoProdutos();
    // The item's class and revenue indicator go with the exit's product line (items that are no
    // product lines have no row to hang on).
    if (r->FIndOper == 1) SetDadosComplementoItemUtilidade(prComST);
    return;
  }
  f->FChave = r->FChave;
  f->FCODNAT = wNat;
  f->FALIQICMS = GetValorCurr(Campo(12));
  f->FBASEICMS = GetValorCurr(Campo(11));
  f->FVLRICMS = GetValorCurr(Campo(13));
  f->FVLRCONTAB = GetValorCurr(Campo(7));
  f->FVLRICMS_UF_DESTLay = Currency();
  if (prComST) {
    f->FVLRST = GetValorCurr(Campo(16));
    // The amounts as read are kept in the "original" fields next to the working ones. These
    // registers have no IPI, so its original is zero.
    f->FVlrContOriginal = f->FVLRCONTAB;
    f->FBaseImcsOriginal = f->FBASEICMS;
    f->FIPIOriginal = Currency();
    f->FSTOriginal = f->FVLRST;
  }
  SetDadosItemLancamento(false);
}

TDAOFactory* TImportacaoSpedMGR::GetDAOComplementoItemUtilidade(bool prC510) const {
  // The C510 and D510 complement managers hang on the exits' product manager. The cast gives null
  // when the exit product writer is missing or its manager is of another class, and the callers
  // then skip the complement.
  auto* P = FImportacaoMovProSai ? dynamic_cast<TOKA_EMP_TMOVPROSAIMGR*>(FImportacaoMovProSai->GetDAOMovProd()) : nullptr;
  if (!P) return nullptr;
  return prC510 ? static_cast<TDAOFactory*>(P->GetDAOC510()) : static_cast<TDAOFactory*>(P->GetDAOD510());
}

void TImportacaoSpedMGR::SetDadosComplementoItemUtilidade(bool prC510) {
  TDAOFactory* d = GetDAOComplementoItemUtilidade(prC510);
  const TLancamentoProdutosFields* p = FLancamentoProdutosFields;
  // The complement shares its product line's key, made up of company, document, order and product
  // order. Without positive orders the product line was not recorded and the row would have no
  // parent.
  if (!d || !p || p->FORDEM <= 0 || p->FORDEMPRO <= 0) return;
  d->Append();
  // The session column is filled only where the table has it, so the same code serves a manager
  // with the session and one without it.
  if (TField* f = d->FindField("BDSESSAO")) f->SetAsInteger(FLancamentoSaidaDAO->GetSessaoImp());
  d->FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  d->FieldByName("BDCHAVE").SetAsInteger(p->FChave);
  d->FieldByName("BDORDEM").SetAsInteger(p->FORDEM);
  d->FieldByName("BDORDEMPRO").SetAsInteger(p->FORDEMPRO);
  // The item's class as the file gives it (an official code, kept when the installation's class
  // registry does not list it); its description from the registry (looked up once per code).
  const int wClasse = TImportacaoSpedMGR::GetValorInt(Campo(4), -1);
  if (wClasse >= 0) {
    d->FieldByName("BDCODCLAENETEL").SetAsInteger(wClasse);
    // The map remembers unknown codes as well, with false as the first value, so a class missing
    // from the registry is also queried only once and not again for each item that carries it.
    auto i = FClassesEneTel.find(wClasse);
    if (i == FClassesEneTel.end()) {
      TTextoSQL q("SELECT BDDESCLAENETEL FROM OKA_BASE_TTABCLASSENETEL WHERE BDCODCLAENETEL = ");
      q << wClasse;
      const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
      i = FClassesEneTel.emplace(wClasse, std::make_pair(!l.empty(), l.empty() ? std::string() : l[0][0].AsStringDef())).first;
    }
    if (i->second.first) GravaColunaRevisao(*d, "BDDESCLAENETEL", Variant(i->second.second));
  }
  // The revenue indicator: C510 keeps the file's; D510 codes "9" (other revenues) as 6.
  int wIndRec = TImportacaoSpedMGR::GetValorInt(Campo(prC510 ? 17 : 16), 0);
  if (!prC510 && wIndRec == 9) wIndRec = 6;
  d->FieldByName("BDINDREC").SetAsInteger(wIndRec);
  d->Post();
}

void TImportacaoSpedMGR::GravaComplementosItensUtilidade() {
  for (bool c510 : {true, false})
    if (TDAOFactory* d = GetDAOComplementoItemUtilidade(c510); d && d->GetHugeFileForTpIntegracao() && !d->IsEmpty()) {
      // The rows are committed first and the manager emptied afterwards; the other way round would
      // lose them. Emptying also keeps rows already written from being sent again by the next
      // call. Managers without the huge file are left alone.
      d->CommitRetanning();
      d->pLimparDao();
    }
}

void TImportacaoSpedMGR::SetDadosC510() { SetDadosItemUtilidade(true); }

void TImportacaoSpedMGR::SetDadosAnaliticoUtilidade(bool prComST) {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  // An analytic line can give two results: an item line, when the document had no items, and a row
  // of totals. The first part of the method makes the item line and the second the row, tied to
  // each other by the item's order.
  if (!DocumentoImportado() || !f) return;
  const bool wSaida = r->FIndOper == 1;
  TImportacaoItemLancamentoEntSai* wItem =
      wSaida ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida)
             : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada);
  // This stays at -1 when the document had item lines, and the row of totals is then tied to the
  // nature instead of to an item.
  int wOrdem = -1;
  if (!FPossuiProdutos) {
    f->LimpaLancamentoItemEntSaiFields();
    f->FChave = r->FChave;
    f->FCODNAT = GetNaturezaCFOP(Campo(3));
    f->FALIQICMS = GetValorCurr(Campo(4));
    f->FBASEICMS = GetValorCurr(Campo(6));
    f->FVLRICMS = GetValorCurr(Campo(7));
    f->FVLRCONTAB = GetValorCurr(Campo(5));
    f->FCSTICMS = Trim(Campo(2));
    f->FVLRICMS_UF_DESTLay = Currency();
    if (prComST) {
      f->FVLRST = GetValorCurr(Campo(9));
      f->FVlrContOriginal = f->FVLRCONTAB;
      f->FBaseImcsOriginal = f->FBASEICMS;
      f->FIPIOriginal = Currency();
      f->FSTOriginal = f->FVLRST;
    }
    int wCodObs = 0, wAltObs = 0;
    std::string wTextoObs;
    if (SetCodigoObservacao(wCodObs, wAltObs, Campo(11), wTextoObs)) {
      f->FCODOBS = Variant(wCodObs);
      f->FAltCodOBS = wAltObs;
      f->FNOMEOBS = wTextoObs;
    }
    // The flag holds only for the item line written here. It is switched off again below because
    // the same writer also serves the lines made from item registers.
    if (wItem) wItem->SetImportaDapi(true);
    // The lines of a utility or communication note gather their rates: one nature at several rates is
    // one item line at rate 0 with a row per rate, as the other imports store the same notes.
    if (wItem) GravaItemAnaliticoPorAliquota(wItem);
    else SetDadosItemLancamento(true);
    if (wItem) wItem->SetImportaDapi(false);
    // The order is read after the write, because writing the item line is what fills it in.
    wOrdem = f->FORDEM;
  }
  const Currency wAliq = GetValorCurr(Campo(4)), wOper = GetValorCurr(Campo(5)), wBase = GetValorCurr(Campo(6)),
                 wICMS = GetValorCurr(Campo(7));
  // The reduction is worked out twice from the same four amounts, the last argument choosing
  // between the base (true) and the tax (false). The results go to the row of totals; the item
  // line above was filled with the file's own base and tax.
  const Currency wBaseRed = SetRedBCICMSCadEmp(wOper, wAliq, wBase, wICMS, true);
  const Currency wICMSRed = SetRedBCICMSCadEmp(wOper, wAliq, wBase, wICMS, false);
  TImportacaoMovItemTotaisPadrao* t = nullptr;
  if (prComST) {
    if (wSaida && FImportacaoC590Sai) {
      FImportacaoC590Sai->InicializaVariaveis();
      FImportacaoC590Sai->SetBcICMS_STLay(GetValorCurr(Campo(8)));
      FImportacaoC590Sai->SetVlrICMS_STLay(GetValorCurr(Campo(9)));
      t = FImportacaoC590Sai;
    } else if (!wSaida && FImportacaoC590Ent) {
      FImportacaoC590Ent->InicializaVariaveis();
      FImportacaoC590Ent->SetBcICMS_STLay(GetValorCurr(Campo(8)));
      FImportacaoC590Ent->SetVlrICMS_STLay(GetValorCurr(Campo(9)));
      t = FImportacaoC590Ent;
    }
  } else if (!wSaida && FImportacaoD590Ent) {
    // The only D590 table is the entries': an exit's analytic line keeps its item line only.
    FImportacaoD590Ent->InicializaVariaveis();
    FImportacaoD590Ent->SetBcICMS_UFLay(GetValorCurr(Campo(8)));
    FImportacaoD590Ent->SetVlrICMS_UFLay(GetValorCurr(Campo(9)));
    t = FImportacaoD590Ent;
  }
  // No writer was chosen, as for an exit's D590 line. The item line made above remains, and there
  // is no row of totals to write.
  if (!t) return;
  t->SetCodEmpLay(FCodEmp);
  t->SetChaveLay(r->FChave);
  t->SetCodCSTICMSLay(Trim(Campo(2)));
  t->SetAliqICMSLay(wAliq);
  t->SetVlrOperacaoLay(wOper);
  t->SetBcICMSLay(wBaseRed);
  t->SetVlrICMSLay(wICMSRed);
  t->SetVlrNTribICMSLay(GetValorCurr(Campo(10)));
  // A row with an item line points to it by its order. Otherwise the nature of the CFOP is given,
  // so that the row can still be matched with the lines of that nature.
  if (wOrdem < 1) t->SetCodNatLay(GetNaturezaCFOP(Campo(3)));
  else t->SetOrdemLay(wOrdem);
  // The common base is enough for the setters, but the call that records the row goes through the
  // concrete writer: the D590 one takes an argument that the C590 ones do not.
  if (t == FImportacaoC590Sai) FImportacaoC590Sai->SetRegistro();
  else if (t == FImportacaoC590Ent) FImportacaoC590Ent->SetRegistro();
  else FImportacaoD590Ent->SetRegistro(false);
}

void TImportacaoSpedMGR::SetDadosC590() { SetDadosAnaliticoUtilidade(true); }

// ---- C595 and C597 ----------------------------------------------------------------------------------

void TImportacaoSpedMGR::LigaObservacaoUtilidade() {
  // One pair of observation and adjustment writers serves both sides, so it has to be pointed at
  // the managers of the current document's side before each use. Skipping this after a change of
  // side would send an exit's rows to the entries' managers.
  const bool wEntrada = FLancamentoEntSaiFields->FIndOper == 0;
  TOKA_EMP_TC195PADRAOMGR* O = wEntrada ? static_cast<TOKA_EMP_TC195PADRAOMGR*>(FC595EntDAO)
                                        : static_cast<TOKA_EMP_TC195PADRAOMGR*>(FC595SaiDAO);
  TImportacaoMovProPadrao* W = wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                        : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
  TDAOFactory* P = W ? W->GetDAOMovProd() : nullptr;
  TDAOFactory* I = wEntrada ? static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO)
                            : static_cast<TDAOFactory*>(FLancamentoItemSaidaDAO);
  FImportacaoC595->SetDaoC195(O);
  FImportacaoC595->SetDaoMovPro(P);
  FImportacaoC595->SetImportacaoMovPro(W);
  // The adjustments are kept in a child of the observation manager, so that a C597 row is stored
  // under the C595 row it belongs to. The guard covers a side without an observation manager.
  FImportacaoC597->SetDAOC197(O ? O->GetDAOOutrasObrigacoesTributaveis() : nullptr);
  FImportacaoC597->SetDaoMovPro(P);
  FImportacaoC597->SetDaoItem(I);
  FImportacaoC597->SetDAOC195(O);
  FImportacaoC597->SetOrigemProduto(wEntrada ? topEntrada : topSaida);
  FImportacaoC597->SetImportacaoMovPro(W);
}

void TImportacaoSpedMGR::SetDadosC595() {
  if (!DocumentoImportado() || !FImportacaoC595 || !FImportacaoC597) return;
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  FImportacaoC595->InicializaVariaveis();
  // The first observation of a document gets 1. The number may be raised again below when the
  // manager already stands on an observation of this document.
  ++FOrdemObs;
  // Adjustments are numbered within their observation, so the count restarts with each C595 line,
  // and the decision to ignore adjustments is taken anew as well.
  FOrdemOutObr = 0;
  FIgnoraC597 = false;
  LigaObservacaoUtilidade();
  TOKA_EMP_TC195PADRAOMGR* O = r->FIndOper == 0 ? static_cast<TOKA_EMP_TC195PADRAOMGR*>(FC595EntDAO)
                                                : static_cast<TOKA_EMP_TC195PADRAOMGR*>(FC595SaiDAO);
  if (!O) return;
  // An observation the plans wrote for the document holds its adjustments: the file's give way.
  if (O->Active() && !O->IsEmpty() && TDAOFactory::CampoInteiro(O, "BDCODEMP") == FCodEmp &&
      TDAOFactory::CampoInteiro(O, "BDCHAVE") == r->FChave && TDAOFactory::CampoInteiro(O, "BDORDEMOBS") > 0) {
    // For these types the observation is not written and the flag stays set, so the C597 lines
    // that follow are dropped until another C595 line clears it.
    const int wTipo = TDAOFactory::CampoInteiro(O, "BDCODTIPO");
    if (wTipo == 144 || wTipo == 147 || wTipo == 149 || wTipo == 167) {
      FIgnoraC597 = true;
      return;
    }
    // The new observation is placed after the one the manager stands on: if that one has order 3,
    // this one takes 4, and the two do not share a key.
    FOrdemObs = TDAOFactory::CampoInteiro(O, "BDORDEMOBS") + 1;
  }
  TImportacaoC195Padrao* c = FImportacaoC595;
  c->SetCODEMP_Lay(FCodEmp);
  c->SetCHAVE_Lay(r->FChave);
  c->SetORDEMOBS_Lay(FOrdemObs);
  c->SetCODEXP_Lay(Campo(2));
  // The text is cut to 255 characters before trimming, so the result may be shorter but never
  // longer than that.
  c->SetDESCCOMPL_Lay(Trim(Campo(3).substr(0, 255)));
  c->SetTIPOOPERACAO_Lay("C595");
  c->SetChaveSped(r->FChaveSped);
  // The company's exchange plans: those the side's header writer holds for the run.
  TImportacaoLancamentoPadrao* wCabecalho =
      r->FIndOper == 0 ? static_cast<TImportacaoLancamentoPadrao*>(FImportacaoLancamentoEntrada)
                       : static_cast<TImportacaoLancamentoPadrao*>(FImportacaoLancamentoSaida);
  c->SetDAOAcoesTroca(wCabecalho ? wCabecalho->GetDAOAcoesTroca() : nullptr);
  c->SetRegistro(FPossuiProdutos, GetCheckBoxChecked(FEditCkObservacoes));
}

void TImportacaoSpedMGR::SetDadosC597() {
  if (!DocumentoImportado() || FIgnoraC597 || !FImportacaoC597) return;
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  // The counter is zero only when no C595 came since the header reset it. An adjustment cannot be
  // stored without its observation, so the line is reported as a warning and left out, and the
  // import goes on.
  if (FOrdemObs == 0) {
    GetInconsistenciasKVT()->Add_Atencao("Registro C595 não encontrado para o C597 na chave " + IntToStr(r->FChave) +
                                             (r->FIndOper == 0 ? " das entradas" : " das saídas") +
                                             ", registro não será importado",
                                         false, r->FChaveSped);
    return;
  }
  TImportacaoC197Padrao* c = FImportacaoC597;
  c->InicializaVariaveis();
  // The adjustment is counted before the plan test below, so its number follows its position among
  // the lines of the observation.
  ++FOrdemOutObr;
  // After a state adjustment-code plan wrote the document's adjustments, the file's stay only for a
  // company that keeps them.
  TOKA_EMP_TC195PADRAOMGR* wC195 = r->FIndOper == 0 ? static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195ENTDAO)
                                                    : static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195SAIDAO);
  if (wC195 && wC195->GetAplicouPlanoCAT() && !MantemAjustesAposPlanoCAT()) return;
  LigaObservacaoUtilidade();
  c->SetCODEMP_Lay(FCodEmp);
  c->SetCHAVE_Lay(r->FChave);
  c->SetORDEMOBS_Lay(FOrdemObs);
  c->SetORDEMOUTOBR_Lay(FOrdemOutObr);
  c->SetCODITEM_Lay(Campo(4));
  c->SetCODAJUPAD_Lay(Campo(2));
  c->SetDESCCOMPL_Lay(Trim(Campo(3).substr(0, 255)));
  // A cancelled note keeps its adjustments without values where cancelled notes are zeroed.
  const bool wZera = FZeraCanceladasUtilidade && TVerificaoNotasCanceladas::IsCancelada(r->FCodSitNF);
  c->SetBICMS_Lay(wZera ? Currency() : GetValorCurr(Campo(5)));
  c->SetALIQICMS_Lay(wZera ? Currency() : GetValorCurr(Campo(6)));
  c->SetVLRICMS_Lay(wZera ? Currency() : GetValorCurr(Campo(7)));
  c->SetOUTVLR_Lay(wZera ? Currency() : GetValorCurr(Campo(8)));
  c->SetChaveSped(r->FChaveSped);
  c->SetRegistro(GetLancaProdutos(r->FIndOper));
}

// ---- D500 to D590 -----------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosD500() {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!r) return;
  const int wOper = TImportacaoSpedMGR::GetValorInt(Campo(2), -1);
  const std::string wData = Trim(Campo(wOper == 1 ? 10 : 11));
  // No access key is passed for this register, so the duplicate test does not apply and the
  // document is accepted or refused by its side, situation and date alone.
  IniciaDocumentoUtilidade(wOper, TImportacaoSpedMGR::GetValorInt(Campo(6), -1), wData.empty() ? TDateTime(-1.0) : GetDataFormatada(wData),
                           std::string());
  if (r->FIndOper < 0) return;
  // The billed terminals are numbered within their D500 document, so the count restarts here.
  FOrdemTF = 0;
  SetParticipanteAtual(Trim(Campo(4)), Trim(Campo(5)));
  GravaCabecalhoUtilidade(9, 10, 11);
  r->FCGCTer.clear();
  r->FCodTerLay = Trim(Campo(4));
  r->FChaveSped = ChaveSpedUtilidade(Campo(10));
  SetDadosLancamento(false);
  if (r->FChave <= 0) return;
  // Here the side must be exactly 0 or 1. Another value gets no register row, whereas the C500
  // method treats whatever is not 0 as an exit.
  TImportacaoD500Padrao* d = wOper == 0   ? static_cast<TImportacaoD500Padrao*>(FImportacaoD500Ent)
                             : wOper == 1 ? static_cast<TImportacaoD500Padrao*>(FImportacaoD500Sai)
                                          : nullptr;
  if (!d) return;
  d->InicializaVariaveis();
  d->SetCodEmpLay(FCodEmp);
  d->SetChaveLay(r->FChave);
  d->SetOrdemInfComLay(Campo(20));
  if (GetCodTipoSped() == 103) {
    // The subscriber type is read for this type of file only and goes from numbering by 1 to
    // numbering by 0: a 1 is stored as 0. Zero or an unreadable field leaves it as the writer's
    // clearing set it.
    const int t = TImportacaoSpedMGR::GetValorInt(Campo(24), -1);
    if (t > 0) d->SetTipoAssinanteLay(t - 1);
  }
  d->SetVlrSerLay(GetValorCurr(Campo(14)));
  d->SetVlrSerNaoTribLay(GetValorCurr(Campo(15)));
  d->SetVlrCobTercLay(GetValorCurr(Campo(16)));
  d->SetVlrOutDespLay(GetValorCurr(Campo(17)));
  d->SetVlrPISLay(GetValorCurr(Campo(21)));
  d->SetVlrCofinsLay(GetValorCurr(Campo(22)));
  LeExtensoesPISCofins(
      *this, "D590_KVT_PIS", "D590_KVT_Cofins",
      [d](const std::string& prCST, Currency prBase, Currency prAliq, Currency prValor) {
        d->SetCSTPISLay(prCST);
        d->SetVl_BC_PISLay(prBase);
        d->SetAliq_PISLay(prAliq);
        d->SetVl_PISLay(prValor);
      },
      [d](const std::string& prCST, Currency prBase, Currency prAliq, Currency prValor) {
        d->SetCSTCofLay(prCST);
        d->SetVl_BC_CofLay(prBase);
        d->SetAliq_CofLay(prAliq);
        d->SetVl_CofLay(prValor);
      });
  d->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosD530() {
  // The billed terminals are kept for exits (the table hangs on the exits' D500 rows).
  if (!DocumentoImportado() || FLancamentoEntSaiFields->FIndOper != 1 || !FD500SaiDAO) return;
  TDAOFactory* d = FD500SaiDAO->DAOTerminalFaturado();
  if (!d) return;
  // Counted after the checks, so a line that is passed over takes no number and the orders of one
  // document run without gaps.
  ++FOrdemTF;
  d->Append();
  if (TField* f = d->FindField("BDSESSAO")) f->SetAsInteger(FLancamentoSaidaDAO->GetSessaoImp());
  d->FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  d->FieldByName("BDCHAVE").SetAsInteger(FLancamentoEntSaiFields->FChave);
  d->FieldByName("BDORDEMTF").SetAsInteger(FOrdemTF);
  const int wServico = TImportacaoSpedMGR::GetValorInt(Campo(2), -1);
  if (wServico >= 0) {
    // The file gives the official service code, and the table stores an internal one found through
    // this query. An unknown code does not stop the row: it is posted with its dates and area but
    // without a service type.
    TTextoSQL q("SELECT BDCODTIPOSER, BDDESCTIPOSER FROM OKA_BASE_TTABTIPOSERTF WHERE BDCODEXPSER = ");
    q << wServico;
    const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
    if (!l.empty()) {
      d->FieldByName("BDCODTIPOSER").SetAsInteger(static_cast<int>(l[0][0].AsInt64Def()));
      GravaColunaRevisao(*d, "BDCODEXPSER", Variant(wServico));
      GravaColunaRevisao(*d, "BDDESCTIPOSER", Variant(l[0][1].AsStringDef()));
    }
  }
  // An absent date leaves its column untouched, so "not given" is not stored as a real day.
  if (!Trim(Campo(3)).empty()) d->FieldByName("BDDATAINISER").SetAsDateTime(GetDataFormatada(Trim(Campo(3))));
  if (!Trim(Campo(4)).empty()) d->FieldByName("BDDATAFIMSER").SetAsDateTime(GetDataFormatada(Trim(Campo(4))));
  const std::string p = Trim(Campo(5));
  // Month and year become year and month, so "112023" is stored as 202311. Other lengths and texts
  // that are not a positive number leave the column unset.
  if (p.size() == 6 && TImportacaoSpedMGR::GetValorInt(p, -1) > 0) d->FieldByName("BDPERIODOSER").SetAsInteger(TImportacaoSpedMGR::GetValorInt(p.substr(2, 4) + p.substr(0, 2), -1));
  d->FieldByName("BDCODAREATER").SetAsString(Trim(Campo(6)));
  d->FieldByName("BDINDTER").SetAsString(Trim(Campo(7)));
  d->Post();
}

// D510 carries no ICMS substitution amount as C510 does, so the flag is false: the substitution
// and original amounts are passed over and PIS and COFINS are read one field earlier.
void TImportacaoSpedMGR::SetDadosD510() { SetDadosItemUtilidade(false); }

void TImportacaoSpedMGR::SetDadosD590() { SetDadosAnaliticoUtilidade(false); }

// ---- D100 to D190 -----------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosD100() {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!r) return;
  FOrdemObs = 0;
  wOrdemSeqD130 = 0;
  // The D110 and D160 orders are links for the lines below this header. Resetting them keeps a
  // D120, D161 or D162 line from hanging on a service or a load of the document before.
  FOrdemD110 = FOrdemCarTrans = 0;
  const int wOper = TImportacaoSpedMGR::GetValorInt(Campo(2), -1);
  const std::string wData = Trim(Campo(wOper == 1 ? 11 : 12));
  // A document without its deciding date is judged by the period's end and not by a missing date,
  // in line with the dates it is given further down.
  IniciaDocumentoUtilidade(wOper, TImportacaoSpedMGR::GetValorInt(Campo(6), -1), wData.empty() ? FDataFim : GetDataFormatada(wData),
                           Trim(Campo(10)));
  if (r->FIndOper < 0) return;
  const std::string wModelo = Trim(Campo(5));
  SetParticipanteAtual(Trim(Campo(4)), wModelo);
  // The configured participant stands in only for model 63. Documents of the other models go on
  // with no participant found.
  if (FCodTerAtu <= 0 && wModelo == "63") SetParticipantePadraoModelo();
  GravaCabecalhoUtilidade(9, 11, 12);
  // Without either date the document takes the period's end.
  if (r->FDataEmissao.Value <= 0) r->FDataEmissao = !Trim(Campo(12)).empty() ? GetDataFormatada(Trim(Campo(12))) : FDataFim;
  // The header copied the missing issue date into this field, so it can still be -1 after the
  // issue date has been filled in. With neither field 11 nor field 12 given, both dates end as the
  // period's end.
  if (r->FDataEntSai.Value <= 0) r->FDataEntSai = r->FDataEmissao;
  if (!Trim(Campo(10)).empty()) r->FChaveNFE = TChaveNFE::GetMask(Trim(Campo(10)));
  r->FDescontoNota = GetValorCurr(Campo(16));
  // The participant code of the layout is replaced only when the file gives none, the model is 63
  // and the configured participant was found; otherwise the file's own code is kept, even if it is
  // empty.
  r->FCodTerLay = Trim(Campo(4)).empty() && wModelo == "63" && FCodTerAtu > 0 ? IntToStr(FCodTerAtu) : Trim(Campo(4));
  // The key uses the date text of the file and not the date worked out above. Without an access
  // key and without field 11 it simply has an empty date part, ending in "##".
  r->FChaveSped = ChaveSpedUtilidade(Campo(11));
  SetDadosLancamento(false);
  if (r->FChave <= 0) return;
  TImportacaoD100Padrao* d = wOper == 0   ? static_cast<TImportacaoD100Padrao*>(FImportacaoD100Ent)
                             : wOper == 1 ? static_cast<TImportacaoD100Padrao*>(FImportacaoD100Sai)
                                          : nullptr;
  if (!d) return;
  d->InicializaVariaveis();
  d->SetCodEmpLay(FCodEmp);
  d->SetChaveLay(r->FChave);
  d->SetOrdemInfComLay(Campo(22));
  d->SetTipoCTeLay(TImportacaoSpedMGR::GetValorInt(Campo(13), -1));
  d->SetIndFreteLay(IndicadorFrete(Campo(17)));
  // The writer codes the freight indicator by the layout of the document's date: without DT_DOC
  // the date the header took (a not-given date would read as a date of 1899).
  d->SetDataEmi(Trim(Campo(11)).empty() ? r->FDataEmissao : GetDataFormatada(Trim(Campo(11))));
  if (!Trim(Campo(14)).empty()) d->SetChaveCTeRefLay(TChaveNFE::GetMask(Trim(Campo(14))));
  // The origin and destination cities exist only on longer lines. Both are read under one test of
  // the higher position, 25.
  if (FArrCampos.size() > 25) {
    d->SetCIDORIGEMIBGELay(TImportacaoSpedMGR::GetValorInt(Campo(24), -1));
    d->SetCIDDESTIBGELay(TImportacaoSpedMGR::GetValorInt(Campo(25), -1));
  }
  LeExtensoesPISCofins(
      *this, "D190_KVT_PIS", "D190_KVT_Cofins",
      [d](const std::string& prCST, Currency prBase, Currency prAliq, Currency prValor) {
        d->SetCSTPISLay(prCST);
        d->SetVlr_BC_PISLay(prBase);
        d->SetAliq_PISLay(prAliq);
        d->SetVlrPISLay(prValor);
      },
      [d](const std::string& prCST, Currency prBase, Currency prAliq, Currency prValor) {
        d->SetCSTCofLay(prCST);
        d->SetVlr_BC_CofLay(prBase);
        d->SetAliq_CofLay(prAliq);
        d->SetVlrCofinsLay(prValor);
      });
  d->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosD101() {
  if (!DocumentoImportado()) return;
  TImportacaoD100Padrao* d = FLancamentoEntSaiFields->FIndOper == 1
                                 ? static_cast<TImportacaoD100Padrao*>(FImportacaoD100Sai)
                                 : static_cast<TImportacaoD100Padrao*>(FImportacaoD100Ent);
  if (!d) return;
  // The writer is not cleared here as it is for a header. The company and the key point it again
  // at the D100 row just recorded, and the three amounts of the line are added through a separate
  // recording call.
  d->SetCodEmpLay(FCodEmp);
  d->SetChaveLay(FLancamentoEntSaiFields->FChave);
  d->SetVLR_FCP_UF_DESTLay(GetValorExt(Campo(2)));
  d->SetVLRICMS_UF_DESTLay(GetValorExt(Campo(3)));
  d->SetVLRICMS_UF_REMLay(GetValorExt(Campo(4)));
  d->SetRegistroD101();
}

void TImportacaoSpedMGR::SetCidade(int prCodIBGE) {
  TLancamentoSaidaMGR* S = FLancamentoSaidaDAO;
  if (prCodIBGE <= 0 || !S || S->IsEmpty()) return;
  // Only the row of the exit being read (a flush may have left another current).
  if (TDAOFactory::CampoInteiro(S, "BDCODEMP") != FCodEmp ||
      TDAOFactory::CampoInteiro(S, "BDCHAVE") != FLancamentoEntSaiFields->FChave)
    return;
  // A city code the lookup does not know leaves the header's city as it is. D130, D160 and D161
  // lines all pass their field 5 here, so with several such lines the last city that is found
  // stays on the exit.
  const TCidadesImportacao::TCidade c = TCidadesImportacao::PorIBGE(S, prCodIBGE);
  if (c.Codigo <= 0) return;
  S->Edit();
  S->FieldByName("BDCODCID").SetAsInteger(c.Codigo);
  S->Post();
}

void TImportacaoSpedMGR::VinculaParticipantesTransporte() {
  if (!FD100SaiDAO) return;
  // The linking works on the rows of an import session, so a manager without a session number has
  // nothing to link and is skipped.
  if (TOKA_EMP_TD130COMPLCONMGR* d = FD100SaiDAO->GetDAOComplConhecRodCargas(); d && d->GetSessaoImp() > 0)
    d->VincularParticipanteRedespachante();
  if (TOKA_EMP_TD160CARGATRANSMGR* d = FD100SaiDAO->GetDAOD160CargaTrans(); d && d->GetSessaoImp() > 0)
    d->VincularParticipantes();
}

bool TImportacaoSpedMGR::SaidaTransporteImportada() const {
  // The transport complements exist for exits only, so this one test covers both conditions for
  // the methods from D110 to D162.
  return DocumentoImportado() && FLancamentoEntSaiFields->FIndOper == 1;
}

void TImportacaoSpedMGR::SetDadosD110() {
  if (!SaidaTransporteImportada() || !FImportacaoD110) return;
  TImportacaoMovSaiD110* w = FImportacaoD110;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(FLancamentoEntSaiFields->FChave);
  w->SetVlrSerlay(GetValorCurr(Campo(4)));
  w->SetOutValLay(GetValorCurr(Campo(5)));
  // The item code is first brought to the form the import uses and then looked up. Both are handed
  // over, so the line keeps the file's code even beside a product code from the registry.
  const std::string wCodigo = GetCodigoItemArquivo(Trim(Campo(3)));
  w->SetCodProdArqLay(wCodigo);
  w->SetCodProdLay(GetCodProdRegistro(wCodigo));
  w->SetRegistro();
  // The order is known only after the row has been recorded. It is kept for the D120 lines that
  // follow, which refer to this service.
  FOrdemD110 = w->OrdemST();
}

void TImportacaoSpedMGR::SetDadosD120() {
  if (!SaidaTransporteImportada() || !FImportacaoD120) return;
  TImportacaoMovSaiD120* w = FImportacaoD120;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(FLancamentoEntSaiFields->FChave);
  w->SetOrdemSTLay(FOrdemD110);
  // Only positive city codes are passed on. An empty field is read as -1 and leaves the value as
  // the writer's clearing set it.
  if (const int o = TImportacaoSpedMGR::GetValorInt(Campo(2), -1); o > 0) w->SetCodCidOrigemLay(o);
  if (const int d = TImportacaoSpedMGR::GetValorInt(Campo(3), -1); d > 0) w->SetCodCidDestinoLay(d);
  if (const std::string p = PlacaVeiculo(Campo(4)); !p.empty()) w->SetPlacaVeiculoLay(p);
  w->SetUF_Lay(Trim(Campo(5)));
  w->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosD130() {
  if (!SaidaTransporteImportada() || !FImportacaoD130) return;
  TImportacaoMovSaiD130* w = FImportacaoD130;
  // The D130 rows are numbered by this counter from 1 within the document; the D100 header sets it
  // back to zero.
  ++wOrdemSeqD130;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(FLancamentoEntSaiFields->FChave);
  w->Setordem(wOrdemSeqD130);
  if (!Trim(Campo(2)).empty()) {
    // Looking up a participant overwrites the current-participant members. The consignee must
    // therefore be copied to the writer before the second lookup below, and after this method
    // those members no longer describe the participant of the document.
    SetParticipanteAtual(Trim(Campo(2)), std::string());
    if (FCodTerAtu > 0) {
      w->SetCodTerConsignatarioLay(FCodTerAtu);
      w->SetAltCodTerConsignatarioLay(FAltCodTer);
      w->SetNomeConsignatarioLay(FNomeTer);
      w->SetCNPJConsignatarioLay(FCGCTerAtu);
      w->SetIETerConsignatarioLay(FIETerAtu);
    }
  }
  if (!Trim(Campo(3)).empty()) {
    SetParticipanteAtual(Trim(Campo(3)), std::string());
    // A participant that is not found leaves its fields on the writer unset, so the data still
    // held from the consignee's lookup is not copied into the forwarding carrier.
    if (FCodTerAtu > 0) {
      w->SetCodTerRedespachanteLay(FCodTerAtu);
      w->SetAltCodTerRedespachanteLay(FAltCodTer);
      w->SetNomeRedespachanteLay(FNomeTer);
      w->SetCNPJRedespachanteLay(FCGCTerAtu);
      w->SetIETerRedespachanteLay(FIETerAtu);
    }
  }
  if (const int o = TImportacaoSpedMGR::GetValorInt(Campo(5), -1); o > 0) w->SetCodCidOrigemLay(o);
  if (const int d = TImportacaoSpedMGR::GetValorInt(Campo(6), -1); d > 0) w->SetCodCidDestinoLay(d);
  w->SetIndFreteRedLay(IndicadorFrete(Campo(4)));
  if (const std::string p = PlacaVeiculo(Campo(7)); !p.empty()) w->SetPlacaIdLay(p);
  w->SetUF_Lay(Trim(Campo(14)));
  w->SetVlrLiqFreteLay(GetValorCurr(Campo(8)));
  w->SetVlrSECCAT_Lay(GetValorCurr(Campo(9)));
  w->SetVlrDespachoLay(GetValorCurr(Campo(10)));
  w->SetVlrPedagioLay(GetValorCurr(Campo(11)));
  w->SetVlrOutValLay(GetValorCurr(Campo(12)));
  w->SetVlrTotalFreteLay(GetValorCurr(Campo(13)));
  SetCidade(TImportacaoSpedMGR::GetValorInt(Campo(5), -1));
  w->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosD160() {
  if (!SaidaTransporteImportada() || !FImportacaoD160) return;
  TImportacaoMovSaiD160* w = FImportacaoD160;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(FLancamentoEntSaiFields->FChave);
  w->SetNrDespachoLay(Campo(2));
  // The sender and the recipient of the load are known by their documents only (no 0150 line names
  // them): the participants the export writes them back from.
  RegistraParticipanteDocumento(Campo(3), Campo(4), TImportacaoSpedMGR::GetValorInt(Campo(5), -1));
  // Both registrations must come before the lookups below: CodigoParticipanteDocumento searches
  // the same run's participants and would otherwise return -1 for a document seen here for the
  // first time.
  RegistraParticipanteDocumento(Campo(6), Campo(7), TImportacaoSpedMGR::GetValorInt(Campo(8), -1));
  w->SetCodCidRemetenteLay(TImportacaoSpedMGR::GetValorInt(Campo(5), -1));
  w->SetCodCidDestinatarioLay(TImportacaoSpedMGR::GetValorInt(Campo(8), -1));
  w->SetCNPJRemetenteLay(Trim(Campo(3)));
  w->SetCodTerRemetenteLay(CodigoParticipanteDocumento(FParticipanteDAO, Campo(3)));
  w->SetAltCodTerRemetenteLay(GetAltCodTer(Trim(Campo(3))));
  w->SetCNPJTerDestinatarioLay(Trim(Campo(6)));
  w->SetCodTerDestinatarioLay(CodigoParticipanteDocumento(FParticipanteDAO, Campo(6)));
  w->SetAltCodTerDestinatarioLay(GetAltCodTer(Trim(Campo(6))));
  w->SetIETerRemetenteLay(Campo(4));
  w->SetIETerDestinatarioLay(Campo(7));
  SetCidade(TImportacaoSpedMGR::GetValorInt(Campo(5), -1));
  w->SetRegistro();
  // The order is read after recording and links the D161 and D162 lines to this load. While it is
  // not positive, those lines are left out.
  FOrdemCarTrans = w->OrdemD160();
}

void TImportacaoSpedMGR::SetDadosD161() {
  if (!SaidaTransporteImportada() || !FImportacaoD160 || FOrdemCarTrans <= 0) return;
  TImportacaoMovSaiD160* w = FImportacaoD160;
  // D161 is written through the same writer as D160. Clearing it removes the sender and recipient
  // of the load, and the order set below names the load to which the collection and delivery
  // places belong.
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(FLancamentoEntSaiFields->FChave);
  w->SetOrdemD160Lay(FOrdemCarTrans);
  w->SetCodCidColetaLay(TImportacaoSpedMGR::GetValorInt(Campo(5), -1));
  w->SetCodCidEntregaLay(TImportacaoSpedMGR::GetValorInt(Campo(8), -1));
  w->SetCodTranLay(TImportacaoSpedMGR::GetValorInt(Campo(2), -1));
  w->SetCNPJTerColetaLay(Trim(Campo(3)));
  w->SetCodTerColetaLay(CodigoParticipanteDocumento(FParticipanteDAO, Campo(3)));
  w->SetAltCodTerColetaLay(GetAltCodTer(Trim(Campo(3))));
  w->SetCNPJTerEntregaLay(Trim(Campo(6)));
  w->SetCodTerEntregaLay(CodigoParticipanteDocumento(FParticipanteDAO, Campo(6)));
  w->SetAltCodTerEntregaLay(GetAltCodTer(Trim(Campo(6))));
  SetCidade(TImportacaoSpedMGR::GetValorInt(Campo(5), -1));
  w->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosD162() {
  if (!SaidaTransporteImportada() || !FImportacaoD162 || FOrdemCarTrans <= 0) return;
  TImportacaoMovSaiD162* w = FImportacaoD162;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(FLancamentoEntSaiFields->FChave);
  w->SetOrdemCarTransLay(FOrdemCarTrans);
  w->SetCodDocFisLay(Trim(Campo(2)));
  w->SetSerieLay(Campo(3));
  w->SetNrDocLay(TImportacaoSpedMGR::GetValorInt(Campo(4), -1));
  // The date is set only when the file gives one; otherwise the value left by the clearing above
  // stands.
  if (!Trim(Campo(5)).empty()) w->SetDtDocLay(GetDataFormatada(Trim(Campo(5))));
  w->SetVlrDocLay(GetValorCurr(Campo(6)));
  w->SetVlrMerLay(GetValorCurr(Campo(7)));
  w->SetQtdVolLay(GetValorCurr(Campo(8)));
  w->SetPesoBrutoLay(GetValorCurr(Campo(9)));
  w->SetPesoLiqLay(GetValorCurr(Campo(10)));
  w->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosD190() {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  if (!DocumentoImportado() || !f) return;
  f->LimpaLancamentoItemEntSaiFields();
  TImportacaoItemLancamentoEntSai* wItem =
      r->FIndOper != 0 ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida)
                       : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada);
  // The flag is on only while this line is written and is switched off at the end, since the
  // writer is shared with the other registers of its side.
  if (wItem) wItem->SetImportaDapi(true);
  f->FChave = r->FChave;
  f->FCODNAT = GetNaturezaCFOP(Campo(3));
  f->FALIQICMS = GetValorCurr(Campo(4));
  f->FBASEICMS = GetValorCurr(Campo(6));
  f->FVLRICMS = GetValorCurr(Campo(7));
  f->FVLRCONTAB = GetValorCurr(Campo(5));
  // Field 8, which the utility documents use for a substitution or state base, goes to the exempt
  // amount of the item line here. D190 gives the item line alone; no separate row of totals is
  // written.
  f->FISENTASICMS = GetValorCurr(Campo(8));
  f->FCSTICMS = Campo(2);
  f->FVLRICMS_UF_DESTLay = Currency();
  int wCodObs = 0, wAltObs = 0;
  std::string wTextoObs;
  if (SetCodigoObservacao(wCodObs, wAltObs, Campo(9), wTextoObs)) {
    f->FCODOBS = Variant(wCodObs);
    f->FAltCodOBS = wAltObs;
    f->FNOMEOBS = wTextoObs;
  }
  f->FVlrContOriginal = f->FVLRCONTAB;
  f->FBaseImcsOriginal = f->FBASEICMS;
  f->FIPIOriginal = Currency();
  // The line has no substitution amount, so the original one is zero like the IPI above.
  f->FSTOriginal = Currency();
  if (wItem) GravaItemAnaliticoPorAliquota(wItem);
  else SetDadosItemLancamento(true);
  if (wItem) wItem->SetImportaDapi(false);
}

void TImportacaoSpedMGR::GravaItemAnaliticoPorAliquota(TImportacaoItemLancamentoEntSai* prItem) {
  // The lines of one nature at several rates share one item line: their rates are gathered and the
  // document is broken down once, after its last analytic line (a later one may bring another rate).
  // Each line gives its rate's tax situation: a rate's row keeps it (CST 000 at 12 % and 090 at 7 %
  // of one nature are written back each under its own).
  if (FAliquotasDocumentoPendentes && FAliquotasDocumentoPendentes != prItem) FechaAliquotasDocumento();
  // Both modes are switched on just for this one line and off again on either way out. If they
  // stayed on, later lines written through the same writer, such as those of item registers, would
  // also be gathered by rate.
  prItem->SetAcumulaPorAliquota(true);
  prItem->SetAliquotaPorSituacao(true);
  try {
    SetDadosItemLancamento(true);
  } catch (...) {
    // On a failure the modes are reset and the error goes on to the caller. The writer is then not
    // marked as pending by this call, because the last statement of the method is not reached.
    prItem->SetAcumulaPorAliquota(false);
    prItem->SetAliquotaPorSituacao(false);
    throw;
  }
  prItem->SetAcumulaPorAliquota(false);
  prItem->SetAliquotaPorSituacao(false);
  // Remembered only after a successful write. FechaAliquotasDocumento later uses this pointer to
  // break the document down; a line of the other side finds it different and closes the earlier
  // document first.
  FAliquotasDocumentoPendentes = prItem;
}

void TImportacaoSpedMGR::FechaAliquotasDocumento() {
  TImportacaoItemLancamentoEntSai* w = FAliquotasDocumentoPendentes;
  if (!w) return;
  // The pointer is cleared before the breakdown, so a failure in it does not leave the same
  // document pending, and a second call without new analytic lines returns at once.
  FAliquotasDocumentoPendentes = nullptr;
  w->SetVarAliquotaICMS();
}

}  // namespace escrita

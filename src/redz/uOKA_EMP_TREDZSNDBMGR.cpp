/*
 * Keeps the Simples Nacional base rows attached to the CFOP lines of a reading, and writes them
 * during an import. SetDAOSimplesNacionalExistentes has to run first: it loads the stored rows,
 * the company settings and the configurations by nature of operation. The import writer then calls
 * SetRegistro with its layout fields filled; this asks GetParametrizadoEnqFedSimplesNacional
 * whether the company and nature qualify and, if so, appends a row built from the matching
 * configuration. Until that load has run the check answers false and no row is appended. The
 * remaining methods total the rows or open the screens that show them.
 */
#include "redz/uOKA_EMP_TREDZSNDBMGR.h"

#include "entries/headers/NaturezaOperacao.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"

namespace escrita {

namespace uOKA_EMP_TREDZSNDBMGR_int {

const char* const cSemDadosRedZSN = "Não há dados a serem importados!";

// A missing dataset or a missing column counts as not marked, so callers need no check of their
// own.
bool MarcadoRedZSN(TDAOFactory* prDAO, const char* prCampo) {
  TField* f = prDAO ? prDAO->FindField(prCampo) : nullptr;
  return f && f->AsBoolean();
}

}  // namespace uOKA_EMP_TREDZSNDBMGR_int

using namespace uOKA_EMP_TREDZSNDBMGR_int;

// The natures manager is only let go here, not deleted.
TOKA_EMP_TREDZSNMGR::~TOKA_EMP_TREDZSNMGR() { FDAONaturezaOperacao = nullptr; }

// In import mode the name BDORDEMSNREDZ is withheld from the table link; the import writer fills
// that column itself from FOrdemSNRedZLay.
TOKA_EMP_TREDZSNMGR* TOKA_EMP_TREDZSNMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                    bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZSNMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZSN", prCad, prIntegracao, prHugeFileForTpIntegracao,
                             prIntegracao ? "" : "BDORDEMSNREDZ", "TBOKA_EMP_TREDZSN", 2000));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

// The pointers are cleared without freeing anything, so this belongs before
// SetDAOSimplesNacionalExistentes; run afterwards, it would make
// GetParametrizadoEnqFedSimplesNacional answer false until the next load.
bool TOKA_EMP_TREDZSNMGR::Inicializa() {
  const bool w = TOKA_EMP_TREDZSN::Inicializa();
  FEditORDEMVARCFOP = FEditCODNAT = FEditVLRCONTAB = nullptr;
  FDAORedZSimplesNacionalExistentes = nullptr;
  FDAONaturezaOperacao = nullptr;
  FDAOConfNatOpeSNExistentes = nullptr;
  FDAOEmpresas = nullptr;
  FExcluirDadosAtual = false;
  return w;
}

// The first three columns are the key SetRegistro searches by when it replaces the rows of a CFOP
// line.
std::string TOKA_EMP_TREDZSNMGR::GetIndiceEspecialImportacao() {
  return "BDCODEMP;BDCHAVE;BDORDEMVARCFOP;BDORDEMSNREDZ";
}

// The statement handed back selects zero rows, so running it deletes nothing from the table.
std::string TOKA_EMP_TREDZSNMGR::GetDeleteHugeFileForTpIntegracao() {
  TTextoSQL w("SELECT FIRST 0 * FROM ");
  w.Identificador(GetTableName());
  return w.Texto();
}

// Can be called again for another company or condition: the managers are created once and only
// their SQL is replaced.
void TOKA_EMP_TREDZSNMGR::SetDAOSimplesNacionalExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere) {
  AdicionarListaDAOConsulta();
  if (!FDAORedZSimplesNacionalExistentes)
    FDAORedZSimplesNacionalExistentes = CriaMgrTabela<TOKA_EMP_TREDZSNMGR>(
        this, LigacaoTabela("OKA_EMP_TREDZSN", false, false, false, "", "TBOKA_EMP_TREDZSN"));
  // The inner join leaves out stored rows whose nature, activity and configuration no longer match
  // a configuration row; bdCODBASESN is taken from that configuration.
  TTextoSQL w(
      "Select sn.*, confSN.bdCODBASESN, sn.BDCODPLANOCONFSN, sn.BDCODTIPOIMPPIS, sn.BDCODTIPOIMPCOFINS, "
      "sn.BDCODTIPOIMPCSLL,  sn.BDCODTIPOIMPICMS, sn.BDCODTIPOIMPINSSCPP, sn.BDCODTIPOIMPIRPJ, sn.BDCODTIPOIMPIPI, "
      "sn.BDCODTIPOIMPISS  from OKA_EMP_TREDZSN sn  inner join OKA_BASE_TNATOPCONFSN confSN on (confSN.bdCODNAT = "
      "sn.bdCODNAT and confSN.bdCODATIVSIMPNAC = sn.bdCODATIVSIMPNAC and confSN.bdCODCONFSN = sn.bdCODCONFSN) ");
  const bool wEmp = !prCODEMP.IsNull();
  // prWhere must come without the word "where", which is added here. Company 7 with the condition
  // "sn.bdchave > 10" gives "where sn.bdcodemp = 7 and sn.bdchave > 10"; with a null company and
  // an empty condition there is no filter and every company's rows are read.
  if (wEmp || !prWhere.Vazio()) {
    w << "where ";
    if (wEmp) w << "sn.bdcodemp = " << prCODEMP.AsInteger();
    if (wEmp && !prWhere.Vazio()) w << " and ";
    if (!prWhere.Vazio()) w << " " << prWhere << " ";
  }
  w << "order by bdcodemp, bdchave, bdordemvarcfop, bdordemsnredz ";
  FDAORedZSimplesNacionalExistentes->CommandText(w.Texto());

  FDAONaturezaOperacao = TNaturezaOperacaoMGR::GetDAONaturezaOperacao(Owner(), GetObjListaDaoConsulta(), TTextoSQL());
  if (!FDAOConfNatOpeSNExistentes) FDAOConfNatOpeSNExistentes = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(this, false, false);
  if (!FDAOEmpresas) FDAOEmpresas = TSQLMGR::CreateMgr(this);
  FDAOEmpresas->CommandText(
      "Select bdCODEMP,bdCNPJEMP,bdNOMEMP,bdCODCID,bdCODENQFED,bdCOMERCIO,bdINDUSTRIA,bdSERVICO,bdANEXOIII,bdANEXOIV,"
      "bdANEXOV,BDANEXOIII_2018,BDANEXOIV_2018,BDANEXOV_2018,BDCODPLANOCONFSN from SP_CONSULTAEMPRESAS_SIS(" +
      std::to_string(TAmbiente::GetReferenciaAtual()) + "," + std::to_string(wEmp ? prCODEMP.AsInteger() : 0) + ",0)");
  // No company row, or a plan of zero or less, falls back to plan 1, so the configuration
  // procedure always gets a positive plan.
  int wPlano = FDAOEmpresas->IsEmpty() ? 0 : FDAOEmpresas->FieldByName("BDCODPLANOCONFSN").AsInteger();
  if (wPlano <= 0) wPlano = 1;
  std::string wLista;
  // Builds a comma-separated list of the marked activities: a company marked for commerce and
  // BDANEXOIII_2018 yields "1, 3", and one with no marks yields an empty list.
  auto wAdd = [&](const char* prCampo, const char* prDigito) {
    if (!MarcadoRedZSN(FDAOEmpresas, prCampo)) return;
    if (!wLista.empty()) wLista += ", ";
    wLista += prDigito;
  };
  wAdd("BDCOMERCIO", "1");
  wAdd("BDINDUSTRIA", "2");
  wAdd("BDANEXOIII_2018", "3");
  wAdd("BDANEXOIV_2018", "4");
  wAdd("BDANEXOV_2018", "5");
  // The list travels as one string argument, followed by the plan; the result is what
  // SetDADosSN_ConfNatOpe later searches by nature.
  TTextoSQL wNat("select * from OKA_SP_BASE_CONFBASESNNATOP(");
  wNat.Literal(wLista);
  wNat << ",0,0," << wPlano << ")";
  FDAOConfNatOpeSNExistentes->CommandText(wNat.Texto());
}

// Qualifies a nature only if the company is loaded, the nature exists and is not marked
// BDNAOLEVARSN, BDCODENQFED is 1 or 2, and the company is marked for commerce or industry. A
// company with only the annex marks is therefore refused.
bool TOKA_EMP_TREDZSNMGR::GetParametrizadoEnqFedSimplesNacional(int prCodEmp, int prCodNat) {
  if (!FDAOEmpresas || !FDAOEmpresas->Active()) return false;
  // This search also positions the dataset: the BDCODENQFED, BDCOMERCIO and BDINDUSTRIA reads
  // below rely on it standing on this company.
  if (!FDAOEmpresas->SearchKey("BDCODEMP", {Variant(prCodEmp)})) return false;
  if (prCodNat <= 0) return false;
  // The natures manager's list of existing natures.
  TDAOFactory* wNat = FDAONaturezaOperacao ? FDAONaturezaOperacao->GetDAONaturezaOperacaoExistentes() : nullptr;
  if (!wNat || !wNat->Active()) return false;
  if (!wNat->SearchKey("BDCODNAT", {Variant(prCodNat)})) return false;
  if (MarcadoRedZSN(wNat, "BDNAOLEVARSN")) return false;
  const int wEnq = FDAOEmpresas->FieldByName("BDCODENQFED").AsInteger();
  if (wEnq != 1 && wEnq != 2) return false;
  return MarcadoRedZSN(FDAOEmpresas, "BDCOMERCIO") || MarcadoRedZSN(FDAOEmpresas, "BDINDUSTRIA");
}

// Walks the whole dataset and leaves it at the end, so a caller that needs its current row must
// reposition; an empty dataset totals zero.
Currency TOKA_EMP_TREDZSNMGR::GetTotalVLRBASE() {
  Currency w(0.0);
  for (First(); !Eof(); Next()) w += FieldByName("BDVLRBASE").AsCurrency();
  return w;
}

void TOKA_EMP_TREDZSNMGR::ClickSimplesFormGer(TComponent* prSender, TDAOFactory* prDAOMaster) {
  // Works on the manager of this same class aggregated to prDAOMaster, which need not be this
  // object.
  auto* wSN = prDAOMaster ? dynamic_cast<TOKA_EMP_TREDZSNMGR*>(prDAOMaster->GetDaoAgregado(ClassName())) : nullptr;
  if (!wSN || prDAOMaster->IsEmpty()) {
    DlgInfOk(cSemDadosRedZSN);
    return;
  }
  // Staged rows are read back for the master's current line; rows held in memory are shown as
  // they are (reading them again from the table would drop what was not saved yet).
  if (wSN->GetHugeFileForTpIntegracao()) {
    // Narrows the staged rows to one session, company, reading and CFOP line, so the master must
    // supply BDORDEMVARCFOP. If nothing matches, ShowGridImportacao gives the no-data message.
    TTextoSQL w("SELECT * FROM ");
    w.Identificador(wSN->GetTableName());
    w << " WHERE BDSESSAO = " << wSN->GetSessaoImp()
      << " AND BDCODEMP = " << prDAOMaster->FieldByName("BDCODEMP").AsInteger()
      << " AND BDCHAVE = " << prDAOMaster->FieldByName("BDCHAVE").AsInteger()
      << " AND BDORDEMVARCFOP = " << prDAOMaster->FieldByName("BDORDEMVARCFOP").AsInteger();
    wSN->CommandText(w.Texto());
  }
  wSN->ShowGridImportacao(prSender);
}

void TOKA_EMP_TREDZSNMGR::ShowGridImportacao(TComponent* prSender) {
  if (IsEmpty()) {
    DlgInfOk(cSemDadosRedZSN);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_LancamentoSimplesNacionalRedZ",
                                      prSender ? prSender : Owner(), {TObjetoTela(this)});
}

// Unlike ShowGridImportacao, this opens with no rows too.
void TOKA_EMP_TREDZSNMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoBaseSimplesNacionalRedZ", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

// ---- writer ------------------------------------------------------------------------------------

void TImportacaoRedZSimples::SetRegistro(bool prExcluiExistente, bool prAlterGrid) {
  auto* m = FDAORedZSimplesNacional;
  if (!m) return;
  // A grid change rebuilds the rows only when the nature really changed. From nature 12 to 15 they
  // are replaced; from 12 to 12, or with no earlier nature (0), the call ends here and the
  // existing rows stay.
  if (prExcluiExistente && prAlterGrid && (FBeforeCodNat == 0 || FBeforeCodNat == FCodNatLay)) return;
  if (prExcluiExistente) {
    // One CFOP line may hold several rows, so the search is repeated after each deletion until
    // none is left.
    while (m->SearchKey("BDCODEMP;BDCHAVE;BDORDEMVARCFOP",
                        {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemVarCFOPLay)}))
      m->Delete();
  }
  // The deletion above has already happened, so changing to a nature that does not qualify leaves
  // the CFOP line without rows.
  if (m->GetParametrizadoEnqFedSimplesNacional(FCodEmpLay, FCodNatLay)) SetDadosSN_ConfNatOpe();
}

void TImportacaoRedZSimples::SetDadosSN_ConfNatOpe() {
  auto* m = FDAORedZSimplesNacional;
  auto* c = m->GetDAOConfNatOpeSNExistentes();
  if (!c || !c->Active()) return;
  // Only a configuration marked as preponderant for the nature is used; when there is none,
  // nothing is appended.
  if (!c->SearchKey("BDCODNAT;BDPREPONDERANTE", {Variant(FCodNatLay), Variant("TRUE")})) return;
  m->Append();
  m->FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  // The session is stamped only on staged rows, and ClickSimplesFormGer filters by it when reading
  // them back.
  if (m->GetHugeFileForTpIntegracao() && m->FindField("BDSESSAO"))
    m->FieldByName("BDSESSAO").SetAsInteger(m->GetSessaoImp());
  m->FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  m->FieldByName("BDORDEMVARCFOP").SetAsInteger(FOrdemVarCFOPLay);
  m->FieldByName("BDORDEMSNREDZ").SetAsInteger(FOrdemSNRedZLay);
  m->FieldByName("BDVLRBASE").SetAsCurrency(Currency(FVlrBaseLay));
  m->FieldByName("BDCODNAT").SetAsInteger(FCodNatLay);
  // Copied from the configuration row the search stopped on, under the same column names, so a
  // column added here must exist in both datasets.
  for (const char* f : {"BDCODCONFSN", "BDCODATIVSIMPNAC", "BDCODBASESN", "BDCODPLANOCONFSN", "BDCODTIPOIMPPIS",
                        "BDCODTIPOIMPCOFINS", "BDCODTIPOIMPCSLL", "BDCODTIPOIMPICMS", "BDCODTIPOIMPINSSCPP",
                        "BDCODTIPOIMPIRPJ", "BDCODTIPOIMPIPI", "BDCODTIPOIMPISS"})
    m->FieldByName(f).SetAsVariant(c->FieldByName(f).AsVariant());
  m->Post();
}

}  // namespace escrita

// The NF-e importer's lookups of registries, the transfer candidate of a note and the complements
// of its header that are not SPED registers.

#include <algorithm>
#include <cctype>

#include "core/uClasses_YK.h"
#include "core/uUfDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/uOKA_EMP_TMOVENTGRF.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uOKA_EMP_TMOV_IBSCBS.h"
#include "import/framework/uImportacaoGRF.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uImportacaoTransferencias.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "import/writers/uOKA_BASE_TCLASSTRIBDBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/CESTMGR.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/PaisMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportNFeCadastros_ {

// Takes its text by value, so the caller's string stays as it was. The lambda reads each byte as
// unsigned char because std::tolower is undefined for negative values, which accented letters give
// where char is signed.
std::string Minusculas(std::string prTexto) {
  std::transform(prTexto.begin(), prTexto.end(), prTexto.begin(), [](unsigned char c) { return std::tolower(c); });
  return prTexto;
}

// The transport-data writers of a run and the company lookup they read.
class TEscritoresGRFNFe : public TComponent {
public:
  // Both writers are plain members, so they live exactly as long as this object.
  // CriaDAOComplementos makes the company lookup they borrow a child of this object, which ties it
  // to the same lifetime.
  explicit TEscritoresGRFNFe(TComponent* prOwner) : TComponent(prOwner) {}
  TImportacaoGRFEntrada Entrada;
  TImportacaoGRFSaida Saida;
};

// Gives null both for a null node and for a name that is not there, so a caller needs a single
// test of the result.
TXMLX_Node* PrimeiroSemCaixa(const TXMLX_Node* prNode, std::string_view prNome) {
  if (!prNode) return nullptr;
  const auto l = prNode->GetListNodes(prNome, true);
  return l.empty() ? nullptr : l.front();
}

}  // namespace uXMLImportNFeCadastros_

using namespace uXMLImportNFeCadastros_;

// May be called again: a manager that exists is kept, while the texts of the cities, NCM and UF
// queries are set anew each time, so the UF query follows the company's current state. The
// countries' text is set only at creation.
void TXMLImportNFe::CriaConsultasAuxiliares() {
  if (!PaisSql) {
    PaisSql = TPaisMGR::CreateMgr(this);
    PaisSql->CommandText("select * from TPAIS");
  }
  if (!CidadeSql) CidadeSql = TCidadeMGR::CreateMgr(this);
  // The outer join keeps a city whose state code has no row in TUF; its state columns then come
  // back null.
  CidadeSql->CommandText("select * from TCIDADE c left outer join TUF u on u.bdcoduf = c.bdcoduf");
  if (!DAONCM) DAONCM = TNCMMGR::CreateMgr(this, false);
  DAONCM->CommandText("SELECT BDNCMPROD, BDALIQICMSSTRET FROM TNCM");
  if (!DAOCEST) DAOCEST = TCESTMGR::CreateMgr(this);
  DAOCEST->Carrega();
  if (!DAOUF) DAOUF = TUfMGR::CreateMgr(this, false);
  TTextoSQL w("select * from TUF x where x.BDSIGLAUF = ");
  w.Literal(GetUFEmpresa());
  DAOUF->CommandText(w.Texto());
}

// ---- transfers ----------------------------------------------------------------------------------

bool TXMLImportNFe::GetIsOpTransf(TDAOFactory* prNaturezas, const std::string& prNatureza) {
  // The note's own wording decides first: "Transferência de mercadoria" is accepted without
  // looking at the registry.
  if (Minusculas(prNatureza).find("transf") != std::string::npos) return true;
  // A nature given as its CFOP ("5.152"): the nature of its four digits followed by zeros.
  std::string w = prNatureza;
  // The padding comes before the punctuation is dropped, so the dot counts among the eight
  // characters: "5.152" becomes "5.152000" and then 5152000. Stripping first would give 51520000,
  // another code.
  if (w.size() < 8) w += std::string(8 - w.size(), '0');
  w.erase(std::remove_if(w.begin(), w.end(), [](unsigned char c) { return std::ispunct(c) != 0; }), w.end());
  // Text that is no number, such as "Venda", reads as 0 and ends below as no transfer.
  const int wCodNat = StrToIntDef(w, 0);
  if (!prNaturezas || wCodNat <= 0 || !prNaturezas->Active()) return false;
  // The search leaves prNaturezas on the nature found, and the name is read from that row; the
  // position the manager had before is not restored.
  if (!prNaturezas->SearchKey("BDCODNAT", {Variant(wCodNat)})) return false;
  return Minusculas(prNaturezas->FN("BDNOMENAT").AsString()).find("transf") != std::string::npos;
}

// Fills the two sides as mirror images: the company of one is the participant of the other. With
// company 10 and participant 77, the origin holds 10 and 77 and the destination holds their
// documents swapped. The destination's two codes stay 0, as neither is looked up here.
void TXMLImportNFe::PreencherDadosCadastraisTransferencia(TDadosTransferencia& prDados, const std::string& prIE) {
  prDados.Origem.CodEmp = FCodEmp;
  prDados.Origem.CNPJEmp = FCNPJEmpresa;
  prDados.Origem.IEEmp = FIEEmpresa;
  prDados.Origem.CodTer = FCodTerNota;
  prDados.Origem.CNPJTer = FCNPJTer;
  prDados.Origem.IETer = prIE;
  prDados.Destino.CodEmp = 0;
  prDados.Destino.CNPJEmp = FCNPJTer;
  prDados.Destino.IEEmp = prIE;
  prDados.Destino.CodTer = 0;
  prDados.Destino.CNPJTer = FCNPJEmpresa;
  prDados.Destino.IETer = FIEEmpresa;
}

// Offers the note as one side of a transfer between companies of the list. It goes on only when
// the nature of operation is a transfer and the participant is itself in that list; otherwise it
// returns without a message.
void TXMLImportNFe::TransferenciaCandidata(int prTipo, TDateTime prData) {
  if (!FImportacaoTransferencias || !FNodeNF_ide || !FNodeNF_ide->GetChildByName("natOp")) return;
  if (!GetIsOpTransf(NaturezaDAO, TextoFilhoXML(FNodeNF_ide, "natOp"))) return;
  // The company of the list is found by the digits of its document and registration, whatever the
  // masks the registries keep them in; the record carries them as the list has them.
  const std::string wIE = TextoFilhoXML(FParticipante, "IE");
  const std::string wDoc = TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(FCNPJTer), wIEDig = SoNumeros(wIE);
  const TListaCNPJEmpresas& l = FImportacaoTransferencias->GetListaCNPJEmpresas();
  // Gives the position of the first entry whose document and registration both match, or -1. An
  // empty document matches nothing, but registrations without digits compare as equal, so "ISENTO"
  // meets a blank one. prDoc is compared as it comes, so the caller must pass it without
  // punctuation.
  auto wIndiceDe = [&l](const std::string& prDoc, const std::string& prIE) {
    for (int i = 0; i < l.Count(); ++i) {
      const TItemListaCNPJ c = l.GetItem(i);
      if (!prDoc.empty() && TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(c.CNPJ) == prDoc && SoNumeros(c.IE) == prIE) return i;
    }
    return -1;
  };
  const int wIndice = wIndiceDe(wDoc, wIEDig);
  if (wIndice < 0) return;
  const TItemListaCNPJ c = l.GetItem(wIndice);
  TDadosTransferencia d;
  PreencherDadosCadastraisTransferencia(d, c.IE);
  // Must follow the filling above, which put the note's form of the document in these two fields.
  // Both sides get the list's form, so that they stay mirrored.
  d.Origem.CNPJTer = d.Destino.CNPJEmp = c.CNPJ;
  // When the company itself is not in the list, the values filled in from the importer's own
  // fields remain.
  if (const int e = wIndiceDe(FCNPJEmpresa, SoNumeros(FIEEmpresa)); e >= 0) {
    d.Origem.CNPJEmp = d.Destino.CNPJTer = l.GetItem(e).CNPJ;
    d.Origem.IEEmp = d.Destino.IETer = l.GetItem(e).IE;
  }
  d.NumDocIni = Variant(TextoFilhoXML(FNodeNF_ide, "nNF"));
  d.ChaveNFe = TChaveNFE::GetMask(GetNumeroNFe());
  d.Data = prData;
  d.CaminhoArquivo = FNomeArquivo;
  d.TipoMovimento = prTipo;
  if (FImportacaoTransferencias->AddLancamentoTransferencia(d, false)) AddLogProcesso("ImportacaoTransferencias");
}

// ---- managers of the complements -----------------------------------------------------------------

void TXMLImportNFe::CriaDAOComplementos() {
  // Freed after every writer that borrows them (the run's objects are freed last to first).
  auto wGuarda = [this](auto* prObjeto) {
    // Each object goes in front of the earlier ones, so of the three guarded here the action plans
    // are freed first and the classification registry last. Objects added with push_back are freed
    // before them all.
    FCriados.insert(FCriados.begin(), prObjeto);
    return prObjeto;
  };
  // One loading of the company's action plans serves every writer of the run.
  AcoesTrocaDAO = wGuarda(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(this, false, false));
  // Loaded before it is handed out. A writer that is still null at the lines below does not get
  // the plans, so the writers have to be created before this method runs.
  AcoesTrocaDAO->SetDAOAcoesExistentes(FCodEmp, GetRefMicro(), 0, nullptr, tltAmbos, 0);
  if (ImportacaoLancamentoEntrada) ImportacaoLancamentoEntrada->SetDAOAcoesTroca(AcoesTrocaDAO);
  if (ImportacaoLancamentoSaida) ImportacaoLancamentoSaida->SetDAOAcoesTroca(AcoesTrocaDAO);
  if (ImportacaoItemEntrada) ImportacaoItemEntrada->SetDAOAcoesTroca(AcoesTrocaDAO);
  if (ImportacaoItemSaida) ImportacaoItemSaida->SetDAOAcoesTroca(AcoesTrocaDAO);
  if (ImportacaoMovProEnt) ImportacaoMovProEnt->SetDAOAcoesTroca(AcoesTrocaDAO);
  if (ImportacaoMovProSai) ImportacaoMovProSai->SetDAOAcoesTroca(AcoesTrocaDAO);

  // Observations of the run, staged in its session; the item writers find theirs there.
  ObservacaoDAO = wGuarda(TObservacaoMGR::CreateMgr(this, false, true, true));
  // CriaDAOObservacoes passes this manager and the action plans on to the C195 and C197 writers,
  // so it has to run after this point.
  if (ImportacaoItemEntrada) ImportacaoItemEntrada->SetDAOObservacao(ObservacaoDAO);
  if (ImportacaoItemSaida) ImportacaoItemSaida->SetDAOObservacao(ObservacaoDAO);

  // IBS/CBS: the classification registry.
  ClassTribDAO = wGuarda(TOKA_BASE_TCLASSTRIBMGR::CreateMgr(this, false));
  ClassTribDAO->CommandText("SELECT BDCCLASSTRIB, BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS FROM OKA_BASE_TCLASSTRIB");
  // (The IBS/CBS writers own managers of the item trees: CriaDAOIBSCBS makes them.)

  // Transport data: entries' rows below their headers, exits' in the exits' session.
  LancEntDadosGRFDAO = LancSaiDadosGRFDAO = nullptr;
  // Cleared before the early return below, so that SetDadosGRF finds null and does nothing when
  // the managers could not be made.
  FEscritoresGRF = nullptr;
  if (!LancamentoEntradaDAO || !LancamentoSaidaDAO || !ImpCadTerceiros) return;
  auto* wGRFEnt = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(LancamentoEntradaDAO, false, true);
  LancamentoEntradaDAO->AddAggregateDAO(wGRFEnt);
  LancEntDadosGRFDAO = wGRFEnt;
  auto* wGRFSai = TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(LancamentoSaidaDAO, false, true, true);
  // The transport rows take the session of the exit headers, which keeps both under one session
  // number.
  wGRFSai->SetSessaoImp(LancamentoSaidaDAO->GetSessaoImp());
  LancamentoSaidaDAO->AddAggregateDAO(wGRFSai);
  LancSaiDadosGRFDAO = wGRFSai;
  auto* w = new TEscritoresGRFNFe(this);
  FCriados.push_back(w);
  // A borrowed pointer: FCriados frees the object, and SetDadosGRF casts it back to this exact
  // class.
  FEscritoresGRF = w;
  auto* wEmpresas = TEmpresasMGR::CreateMgr(w, false);
  wEmpresas->CommandText("select * from SP_CONSULTAEMPRESAS_SIS(" + std::to_string(GetRefMicro()) + ", " +
                         std::to_string(FCodEmp) + ", 0)");
  // The two writers share the participants, cities and company lookups; only the manager that
  // receives their rows differs.
  for (TImportacaoGRFPadrao* g : {static_cast<TImportacaoGRFPadrao*>(&w->Entrada), static_cast<TImportacaoGRFPadrao*>(&w->Saida)}) {
    g->SetDAOImpTerceiro(ImpCadTerceiros);
    g->SetDAOCidade(CidadeSql);
    g->SetDaoEmpresas(wEmpresas);
  }
  w->Entrada.SetDAOGRFLancamento(wGRFEnt);
  w->Saida.SetDAOGRFLancamento(wGRFSai);
}

// Writes the carrier and vehicle of a note into the transport data of its entry or exit. Beyond
// the conditions on the note, it needs a carrier with a CPF or CNPJ and a vehicle with a plate; if
// one is absent, no row is written.
void TXMLImportNFe::SetDadosGRF(bool prSaida) {
  auto* w = static_cast<TEscritoresGRFNFe*>(FEscritoresGRF);
  if (!w || FChaveNota <= 0 || GetIndPag() != 1 || GetUFEmpresa() != "SP" || !FExisteComb) return;
  const TXMLX_Node* wTransp = GrupoDaNota("transp");
  if (!wTransp) return;
  const TXMLX_Node* wTransporta = PesquisaNodeDoc(wTransp, "transporta");
  // The portal spells the vehicle group "veicTransp".
  const TXMLX_Node* wVeiculo = PrimeiroSemCaixa(wTransp, "veicTransp");
  const std::string wCPF = TextoFilhoXML(wTransporta, "CPF"), wCNPJ = TextoFilhoXML(wTransporta, "CNPJ");
  if (!wTransporta || (wCPF.empty() && wCNPJ.empty()) || !wVeiculo || TextoFilhoXML(wVeiculo, "placa").empty()) return;
  TImportacaoGRFPadrao& G = prSaida ? static_cast<TImportacaoGRFPadrao&>(w->Saida) : w->Entrada;
  // The same writer serves note after note, so the previous note's values are cleared before any
  // is set.
  G.InicializaVariaveis();
  G.SetCODEMPLay(FCodEmp);
  G.SetCHAVELay(FChaveNota);
  // A missing or unreadable freight mode is written as 0, the same as a 0 in the note.
  G.SetMODFRETELay(StrToIntDef(TextoFilhoXML(wTransp, "modFrete"), 0));
  G.SetMODTRANSLay(0);
  G.SetCNPJEmpLay(TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(FCNPJEmpresa));
  G.SetIEEmpLay(FIEEmpresa);
  G.SetUFArqLay(TextoFilhoXML(wTransporta, "UF"));
  G.SetNomeTerArqLay(TextoFilhoXML(wTransporta, "xNome"));
  // The CPF wins when the carrier has both documents.
  G.SetCPFCNPJArqLay(!wCPF.empty() ? wCPF : wCNPJ);
  G.SetIETerArqLay(TextoFilhoXML(wTransporta, "IE"));
  G.SetEnderecoTerArqLay(TextoFilhoXML(wTransporta, "xEnder"));
  G.SetCidadeTerArqLay(TextoFilhoXML(wTransporta, "xMun"));
  G.SetPLACA1Lay(TextoFilhoXML(wVeiculo, "placa"));
  G.SetUF1Lay(TextoFilhoXML(wVeiculo, "UF"));
  G.SetCPFCNPJENTSAILay(FCNPJTer);
  G.SetCODTERENTSAILay(FCodTerNota);
  if (prSaida) G.SetIETerENTSAILay(FIETer);
  G.SetCodTipoLay(107);
  G.SetRegistro();
}

// SetDadosFinais calls this after the cancellations have been applied and before the observations
// are finished and the sessions' duplicates removed.
void TXMLImportNFe::FinalizaComplementos() {
  // The entries' Funrural rows, wherever the run hung them below the entries.
  if (LancamentoEntradaDAO) {
    // The entries manager's own accessor is asked first; failing that, the first aggregate of the
    // right class is taken and later ones are ignored.
    TOKA_EMP_TMOVENTFUNRURALMGR* f = LancamentoEntradaDAO->GetOKA_EMP_TMOVENTFUNRURAL();
    for (TDAOFactory* a : LancamentoEntradaDAO->GetAggregates())
      if (!f) f = dynamic_cast<TOKA_EMP_TMOVENTFUNRURALMGR*>(a);
    if (f && f->Active()) f->TrataDadosValorFunrural();
  }
  if (ImportacaoItemSaida) ImportacaoItemSaida->SetDadosFinaisImportacao(FCodEmp);
  if (ImportacaoItemEntrada) ImportacaoItemEntrada->SetDadosFinaisImportacao(FCodEmp);
  // The log of the plans applied in the run (kept with its marker only); the plans' product caches go.
  if (AcoesTrocaDAO) {
    AcoesTrocaDAO->SalvaLogImportacao();
    // Only the caches go. The manager must stay alive, since FinalizaObservacoes runs later and
    // hands it to the C195 writer again.
    AcoesTrocaDAO->clearCacheAcoes();
  }
}

}  // namespace escrita

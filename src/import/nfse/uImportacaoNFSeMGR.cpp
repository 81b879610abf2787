// The NFS-e import manager base: set-up, settings, checks and data-access wiring. The run itself
// (Execute, the review) is in uImportacaoNFSeMGRExecucao.cpp.
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "import/nfse/uMensagensNFSe.h"

#include <nlohmann/json.hpp>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERBHISS.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERINDISS_DSF.h"
#include "entries/taxes/uOKA_EMP_TMOV_IBSCBS.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/framework/uImportacaoTransferencias.h"
#include "import/nfse/XMLImportISS.h"
#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "entries/headers/NaturezaOperacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/Ambiente.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace escrita {

namespace uImportacaoNFSeMGR_ {

// The columns of the import record dataset, in order (P: the provider's, T: the taker's).
struct TColunaImp {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};
constexpr TColunaImp cColunasImp[] = {
    {"bdDTEMISSAO", ftDate, 0},        {"bdSERIE", ftString, 5},          {"bdNRDOCINI", ftString, 60},
    {"bdNRDOCFIM", ftString, 60},      {"bdCHAVENFE", ftMemo, 0},         {"bdDATACANC", ftDate, 0},
    {"bdCODIBGECIDNOTA", ftString, 10}, {"bdIEP", ftMemo, 0},             {"bdIMP", ftMemo, 0},
    {"bdTIPOCGCP", ftInteger, 0},      {"bdCGCP", ftMemo, 0},             {"bdRAZAOSOCIALP", ftMemo, 0},
    {"bdLOGP", ftMemo, 0},             {"bdENDERECOP", ftMemo, 0},        {"bdNUMEROP", ftMemo, 0},
    {"bdCOMPLP", ftMemo, 0},           {"bdBAIRROP", ftMemo, 0},          {"bdCODCIDP", ftInteger, 0},
    {"bdNOMCIDP", ftMemo, 0},          {"bdUFP", ftMemo, 0},              {"bdCEPP", ftMemo, 0},
    {"bdEMAILP", ftMemo, 0},           {"bdFONEP", ftMemo, 0},            {"bdTIPONF", ftMemo, 0},
    {"bdVLRSERV", ftCurrency, 0},      {"bdCODATIV", ftMemo, 0},          {"bdDESCATIV", ftMemo, 0},
    {"bdCODTRIBMUN", ftMemo, 0},       {"bdBASEISS", ftCurrency, 0},      {"bdALIQISS", ftCurrency, 0},
    {"bdVLRISS", ftCurrency, 0},       {"bdISSISENTAS", ftCurrency, 0},   {"bdOUTRASISS", ftCurrency, 0},
    {"bdISENTASOUTRAS", ftCurrency, 0}, {"bdACREDEDUCOES", ftCurrency, 0}, {"bdBASEIR", ftCurrency, 0},
    {"bdALIQIR", ftCurrency, 0},       {"bdVLRIR", ftCurrency, 0},        {"bdVLRIRITEM", ftCurrency, 0},
    {"bdIET", ftMemo, 0},              {"bdIMT", ftMemo, 0},              {"bdTIPOCGCT", ftInteger, 0},
    {"bdCGCT", ftMemo, 0},             {"bdRAZAOSOCIALT", ftMemo, 0},     {"bdLOGT", ftMemo, 0},
    {"bdENDERECOT", ftMemo, 0},        {"bdNUMEROT", ftMemo, 0},          {"bdCOMPLT", ftMemo, 0},
    {"bdBAIRROT", ftMemo, 0},          {"bdCODCIDT", ftInteger, 0},       {"bdNOMCIDT", ftMemo, 0},
    {"bdUFT", ftMemo, 0},              {"bdCEPT", ftMemo, 0},             {"bdEMAILT", ftMemo, 0},
    {"bdFONET", ftMemo, 0},            {"BDDESCONTO", ftCurrency, 0},     {"BDVLRPIS", ftCurrency, 0},
    {"BDVLRCOFINS", ftCurrency, 0},    {"bdVLRRETISS", ftCurrency, 0},    {"bdVLRINSS", ftCurrency, 0},
    {"BDVLRRETPIS", ftCurrency, 0},    {"BDVLRRETCOFINS", ftCurrency, 0}, {"BDVLRRETCSOCIAL", ftCurrency, 0},
    {"BDVLRRETIR", ftCurrency, 0},     {"bdCODSITNF", ftInteger, 0},      {"bdCODSITIPM", ftInteger, 0},
    {"bdCODTIPO", ftInteger, 0},       {"bdCODREGESPT", ftInteger, 0},    {"bdCONDPAG", ftInteger, 0},
    {"bdCODNATOPSER", ftInteger, 0},   {"BDTRIBUTAISS", ftString, 5},     {"BDTIPODOC", ftInteger, 0},
    {"BDOBSERVACAO", ftBlob, 0},       {"bdIDCNAE", ftMemo, 0},           {"BDVLRMATERIAIS", ftCurrency, 0},
    {"BDCODDMS", ftString, 8},         {"BDVLROUTRASRET", ftCurrency, 0}, {"BDVLRBASEINSS", ftCurrency, 0}};
static_assert(sizeof(cColunasImp) / sizeof(cColunasImp[0]) == 78);


std::string DataTexto(TDateTime prData) {
  return prData.Value > 0 ? FormatDateTime("yyyymmdd", prData) : std::string();
}

}  // namespace uImportacaoNFSeMGR_

using namespace uImportacaoNFSeMGR_;

TImportacaoNFSeMGR::~TImportacaoNFSeMGR() {
  if (FInconsistenciasKVT) FInconsistenciasKVT->RemoveFreeNotification(this);
  SetObjNFSeImport(nullptr);
}

bool TImportacaoNFSeMGR::GetEmpresaExportaPorCidadeUF(int prTipoISS, int prCidade) {
  TComponent wDono(nullptr);
  TSQLMGR* w = TSQLMGR::CreateMgr(&wDono);
  TTextoSQL s("select first 1 BDCODCID from OKA_BASE_TVINCULOISS where BDCODCID = ");
  s << prCidade << " and BDCODTIPOISS = " << prTipoISS;
  w->CommandText(s.Texto());
  return !w->IsEmpty();
}

// ---- set-up

bool TImportacaoNFSeMGR::Inicializa() {
  TImportacao_Empresa_NFSe_MGR::Inicializa();
  FRegistroOK = false;
  FImportacaoClientes = false;
  FListaNumDoc = nullptr;
  FCNPJEmp.clear();
  wUFEmp.clear();
  FFormatoImp = 0;
  FCodIBGE_Emp = 0;
  wFiltroTipoLan = 0;
  FSerieTela = nullptr;
  FTerceiroTela = nullptr;
  FPagamento = nullptr;
  FCODTIPOISS = 0;
  FCodTipoISSExp = 0;
  FTipoISS = 0;
  FDataIniTexto.clear();
  FDataFimTexto.clear();
  FPrimData = true;
  FCriaNodos = true;
  FIgnoraData = false;
  FIDPulvo = 0;
  FArquivoAtual = -1;
  FQuantidadeNotas = 0;
  FListaArquivos = nullptr;
  FTelaAutomatica = false;
  FCNPJTerTelaAutomatica.clear();
  FImportacaoContinua = false;
  FImportouComSucesso = false;
  FImportarInconsistencias = true;
  FOrigem = toapNenhum;
  FNotasCanceladas.clear();
  FGravadasAvisadas.clear();
  return true;
}

void TImportacaoNFSeMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TImportacao_Empresa_NFSe_MGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FInconsistenciasKVT) FInconsistenciasKVT = nullptr;
  if (prComponent == FObjNFSeImport) {
    FObjNFSeImport = nullptr;
    FParserProprio = false;
  }
  if (prComponent == FStatusProgresso) FStatusProgresso = nullptr;
  if (prComponent == FXMLImportISS) FXMLImportISS = nullptr;
  if (prComponent == FImportacaoNotasCliente) FImportacaoNotasCliente = nullptr;
  if (prComponent == FEmprestador) FEmprestador = nullptr;
  if (FObjetosEmprestados) {
    // Borrowed objects die with their owner: forget them.
    auto Esquece = [prComponent](auto*& prCampo) {
      if (static_cast<TComponent*>(prCampo) == prComponent) prCampo = nullptr;
    };
    Esquece(FDAOEmpresaSQL);
    Esquece(FDAOLancServ);
    Esquece(FDAOLancServCancDAO);
    Esquece(FDAOLancServItens);
    Esquece(FObservacaoDAO);
    Esquece(FMovParSer);
    Esquece(FMovParPgtoMGR);
    Esquece(FDMED);
    Esquece(FImportacaoLancSer);
    Esquece(FImportacaoLancSerItens);
    Esquece(FImportacaoTerceiro);
    if (static_cast<TComponent*>(FDAOLancServ) == prComponent) {
      FBHISS = nullptr;
      FSaoJoseDosCampos = nullptr;
    }
    if (static_cast<TComponent*>(FImportacaoIBSCBS) == prComponent) {
      FImportacaoIBSCBS = nullptr;
      FDAOIBSCBS = nullptr;
    }
    if (static_cast<TComponent*>(FDAOTerceiro) == prComponent) {
      FDAOTerceiro = nullptr;
      FDAOTerceiroRef = nullptr;
    }
  }
}

void TImportacaoNFSeMGR::SetInconsistenciaKVT(TInconsistencias_KVT* prLista) {
  // The list is the caller's: the manager holds it for the run and never frees it (a manager run
  // twice in one pass gets the same list again while it is in use).
  if (FInconsistenciasKVT == prLista) return;
  if (FInconsistenciasKVT) FInconsistenciasKVT->RemoveFreeNotification(this);
  FInconsistenciasKVT = prLista;
  if (FInconsistenciasKVT) FInconsistenciasKVT->FreeNotification(this);
}

TInconsistencias_KVT* TImportacaoNFSeMGR::GetInconsistenciasKVT() const {
  return FInconsistenciasKVT ? FInconsistenciasKVT : GetInconsistencias();
}

void TImportacaoNFSeMGR::SetObjNFSeImport(TObjNFSeImport* prParser) {
  if (FObjNFSeImport == prParser) return;
  if (FObjNFSeImport) {
    FObjNFSeImport->RemoveFreeNotification(this);
    if (FParserProprio) delete FObjNFSeImport;
  }
  FParserProprio = false;
  FObjNFSeImport = prParser;
  if (FObjNFSeImport) FObjNFSeImport->FreeNotification(this);
}

void TImportacaoNFSeMGR::SetXMLImportISS(TXMLImportISS* prLeitor) {
  if (FXMLImportISS == prLeitor) return;
  delete FXMLImportISS;
  FXMLImportISS = prLeitor;
}

void TImportacaoNFSeMGR::CarregaXMLDoc(const std::string& prTexto) {
  if (!FXMLImportISS) SetXMLImportISS(new TXMLImportISS(this));
  FXMLImportISS->CarregaTexto(prTexto);
}

void TImportacaoNFSeMGR::EmpresaComoParte(char prLado, int prTipo) {
  if (!FCdsFieldsImp) return;
  TClientDataSet& d = *FCdsFieldsImp;
  const std::string l(1, prLado);
  const std::string wCNPJ = CNPJEmpresa(true);
  d.SetValue("bdCGC" + l, Variant(wCNPJ));
  d.SetValue("bdTIPOCGC" + l, Variant(prTipo > 0 ? prTipo : TipoDocumentoRegraA(wCNPJ)));
  if (FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty()) {
    FDAOEmpresaSQL->First();
    d.SetValue("bdUF" + l, Variant(Trim(FDAOEmpresaSQL->CampoTexto("BDSIGLAUF"))));
    d.SetValue("bdRAZAOSOCIAL" + l, Variant(FDAOEmpresaSQL->CampoTexto("BDNOMEMP")));
    if (FCidadeSql && FCidadeSql->SearchKey("BDCODCID", {Variant(FDAOEmpresaSQL->CampoInteiro("BDCODCID"))}))
      d.SetValue("bdNOMCID" + l, Variant(FCidadeSql->CampoTexto("BDNOMCID")));
  }
}

std::vector<std::vector<Variant>> TImportacaoNFSeMGR::ConsultaDaCorrida(TConexaoBanco& prConexao, const std::string& prSQL,
                                                                         const std::vector<Variant>& prValores) {
  std::vector<std::vector<Variant>> r;
  if (!FEmCorrida) {
    TConsultaPreparada q(prConexao, prSQL);
    if (!q.Consulta(prValores, r)) r.clear();
    return r;
  }
  auto& q = FConsultasCorrida[{&prConexao, prSQL}];
  if (!q) q = std::make_shared<TConsultaPreparada>(prConexao, prSQL);
  if (!q->Consulta(prValores, r)) r.clear();
  return r;
}

std::vector<std::vector<Variant>> TImportacaoNFSeMGR::ConsultaFixaDaCorrida(TConexaoBanco& prConexao,
                                                                             const std::string& prSQL,
                                                                             const std::vector<Variant>& prValores) {
  if (!FEmCorrida) return ConsultaDaCorrida(prConexao, prSQL, prValores);
  // The values by type and text after the statement, which holds no separator of its own.
  std::string wChave = prSQL;
  for (const Variant& v : prValores) {
    wChave += '\x1f';
    wChave += std::to_string(static_cast<int>(v.VarType()));
    wChave += ':';
    if (!v.IsNull()) wChave += v.AsString();
  }
  const auto wChaveMapa = std::make_pair(static_cast<const TConexaoBanco*>(&prConexao), std::move(wChave));
  if (auto it = FRespostasCorrida.find(wChaveMapa); it != FRespostasCorrida.end()) return it->second;
  auto r = ConsultaDaCorrida(prConexao, prSQL, prValores);
  FRespostasCorrida.emplace(wChaveMapa, r);
  return r;
}

void TImportacaoNFSeMGR::CarregaTerceirosDoDocumento(const std::string& prDocumento) {
  if (!FDAOTerceiro || !FDocumentosTerceiroCarregados) return;
  // A participant without a document (abroad) is known by its name among all those without one.
  const std::string wDoc = Trim(prDocumento);
  const std::string wChave = wDoc.empty() || wDoc == "#" ? std::string() : prDocumento;
  if (!FDocumentosTerceiroCarregados->insert(wChave).second) return;
  // Every stored row of the document joins the rows held, through the document's index; the run's
  // own rows, found or created before, stay as they are, and the registrar meets them in the order
  // it would in the whole registry. The database's comparison (trailing blanks aside) is never
  // stricter than the registrar's. No document: null, blank or "#" after the blanks are trimmed,
  // told apart through the document's index (the engine compares without trailing blanks, so only
  // a leading blank needs the trim, on the few rows that begin with one).
  TTextoSQL wCondicao("");
  if (wChave.empty()) {
    wCondicao << "T.BDCGCTER is null or T.BDCGCTER = '' or T.BDCGCTER = '#' or (T.BDCGCTER starting with ' ' and "
                 "trim(T.BDCGCTER) in ('', '#'))";
  } else {
    wCondicao << "T.BDCGCTER = ";
    wCondicao.Literal(wChave);
  }
  TTextoSQL s("select * from TTERCEIRO T where ");
  s << wCondicao;
  FDAOTerceiro->AcrescentaConsulta(s.Texto());
  // Their months' rows with them: the participants through the document's index, then their rows
  // through the key ("+ 0" keeps the engine from walking the whole months' table instead).
  if (!FDAOTerceiroRef) return;
  TTextoSQL r("select R.* from TTERCEIRO T join TTERCEIRO_REF R on R.BDCODTER = T.BDCODTER + 0 where ");
  r << wCondicao;
  FDAOTerceiroRef->AcrescentaConsulta(r.Texto());
}

bool TImportacaoNFSeMGR::ContraparteDaTela(char prLado) {
  if (!FCdsFieldsImp || !FTerceiroTela || FTerceiroTela->GetCodigo() <= 0 || !FDAOLancServ) return false;
  const auto r = ConsultaFixaDaCorrida(FDAOLancServ->Conexao(),
                                       "select t.BDCGCTER, u.BDSIGLAUF from TTERCEIRO t left join TCIDADE c on c.BDCODCID = "
                                       "t.BDCODCID left join TUF u on u.BDCODUF = c.BDCODUF where t.BDCODTER = ?",
                                       {Variant(FTerceiroTela->GetCodigo())});
  if (r.empty()) return false;
  TClientDataSet& d = *FCdsFieldsImp;
  const std::string l(1, prLado);
  const std::string wDoc = r[0][0].IsNull() ? std::string() : SoNumeros(r[0][0].AsString());
  d.SetValue("bdCGC" + l, Variant(wDoc));
  d.SetValue("bdTIPOCGC" + l, Variant(TipoDocumentoRegraA(wDoc)));
  if (!r[0][1].IsNull()) d.SetValue("bdUF" + l, Variant(Trim(r[0][1].AsString())));
  return true;
}

void TImportacaoNFSeMGR::CreateSLArquivo(const std::string& prArquivo) {
  FSLArquivo.Clear();
  if (FTipoImportacaoAutomatica == tiaPulvo) {
    FSLArquivo.SetText(prArquivo);
    return;
  }
  std::ifstream f(prArquivo, std::ios::binary);
  if (!f) throw Exception("Arquivo não encontrado: " + prArquivo);
  std::string l;
  while (std::getline(f, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    FSLArquivo.Add(leiaute_texto::TextoLinha(l));
  }
}

void TImportacaoNFSeMGR::AddAtencao(const std::string& prMensagem) {
  std::unique_ptr<TListaPK> k = GetObjPK();
  GetInconsistenciasKVT()->Add_Atencao(prMensagem, false, k.get());
}

void TImportacaoNFSeMGR::AddRecusa(const std::string& prMensagem) {
  std::unique_ptr<TListaPK> k = GetObjPK();
  GetInconsistenciasKVT()->Add_Recusa(prMensagem, k.get());
}

void TImportacaoNFSeMGR::AddErroRecusa(const std::string& prMensagem) {
  std::unique_ptr<TListaPK> k = GetObjPK();
  GetInconsistenciasKVT()->Add_ErroRecusa(prMensagem, k.get());
}

void TImportacaoNFSeMGR::AddNotaRecusada(const std::string& prMotivo, const std::string& prNumero) {
  std::string wArquivo = FNomeArquivo.empty() ? Trim(GetArquivo()) : FNomeArquivo;
  // Without a file edit (the command line, the scheduler): the run's file being read; a capture
  // run's entries are note contents, not names.
  if (wArquivo.empty() && FTipoImportacaoAutomatica != tiaPulvo && FListaArquivos && FArquivoAtual >= 0 &&
      FArquivoAtual < static_cast<int>(FListaArquivos->size()))
    wArquivo = (*FListaArquivos)[static_cast<size_t>(FArquivoAtual)].FTexto;
  AddRecusa(prMotivo + " - nota " + prNumero + " não importada do arquivo: " + wArquivo);
}

void TImportacaoNFSeMGR::LeNotaRecusando(const std::string& prNumero, const std::function<void()>& prLe) {
  try {
    prLe();
  } catch (const ECampoArquivo& e) {
    if (FCdsFieldsImp) FCdsFieldsImp->Cancel();
    AddNotaRecusada(e.what(), prNumero);
  }
}

void TImportacaoNFSeMGR::AddErro(const std::string& prMensagem) {
  std::unique_ptr<TListaPK> k = GetObjPK();
  GetInconsistenciasKVT()->Add_Erro(prMensagem, false, k.get());
}

std::unique_ptr<TListaPK> TImportacaoNFSeMGR::GetObjPK() const {
  if (FTipoImportacaoAutomatica != tiaPulvo) return nullptr;
  auto w = std::make_unique<TListaPK>();
  w->Add("BDIDPULVO", Variant(FIDPulvo));
  return w;
}

std::string TImportacaoNFSeMGR::CNPJEmpresa(bool prSemPontuacao) const {
  std::string w;
  if (FDAOEmpresaSQL && FDAOEmpresaSQL->Active() && !FDAOEmpresaSQL->IsEmpty())
    w = Trim(FDAOEmpresaSQL->CampoTexto("BDCNPJEMP"));
  return prSemPontuacao ? SoNumeros(w) : w;
}

int TImportacaoNFSeMGR::GetTipoISS() { return FCodIBGE_Emp == 3106200 ? 12 : 0; }

// ---- checks

void TImportacaoNFSeMGR::InicializaObjNFSeImport() {
  if (!FObjNFSeImport) return;
  FCNPJEmp = CNPJEmpresa(false);
  FObjNFSeImport->SetCaminho(!FNomeArquivo.empty() ? FNomeArquivo : GetArquivo());
  FObjNFSeImport->FPeriodoIni = FDataIni.Value > 0 ? FormatDateTime("yyyymm", FDataIni) : std::string();
  FObjNFSeImport->FPeriodoFim = FDataFim.Value > 0 ? FormatDateTime("yyyymm", FDataFim) : std::string();
  FObjNFSeImport->FTrazConteudoArquivo = FTipoImportacaoAutomatica == tiaPulvo && !FImportacaoFinanceiro;
  FObjNFSeImport->FMensagens = FMensagens;
}

void TImportacaoNFSeMGR::ValidaArquivo(const std::string& prArquivo) {
  FRegistroOK = true;
  const std::string wEmpresa = CNPJEmpresa(false);
  if (FImportacaoClientes) {
    FCNPJEmp = wEmpresa;
    return;
  }
  // The file the finding is of goes with it (a capture-service entry is a content, not a name);
  // made only for a finding.
  nlohmann::json wDoArquivo;
  auto DoArquivo = [&]() -> const nlohmann::json* {
    if (FTipoImportacaoAutomatica == tiaPulvo || prArquivo.empty()) return nullptr;
    wDoArquivo = {{"Arquivo", prArquivo}};
    return &wDoArquivo;
  };
  const std::string wArquivo = SoNumeros(FCNPJEmp);
  if (!wArquivo.empty() && wArquivo != SoNumeros(wEmpresa)) {
    const nlohmann::json* j = DoArquivo();
    std::string wMascara = wArquivo;
    if (wArquivo.size() == 14)
      wMascara = wArquivo.substr(0, 2) + "." + wArquivo.substr(2, 3) + "." + wArquivo.substr(5, 3) + "/" +
                 wArquivo.substr(8, 4) + "-" + wArquivo.substr(12, 2);
    GetInconsistenciasKVT()->Add_Recusa(MsgArquivoSelecionadoNaoPertenceNFSe("\rCNPJ da empresa no arquivo: '") +
                                            wMascara + "'.\rCNPJ da empresa selecionada: '" + wEmpresa + "'.",
                                        nullptr, j);
    FRegistroOK = false;
  } else if (wArquivo.empty()) {
    std::unique_ptr<TListaPK> k = GetObjPK();
    GetInconsistenciasKVT()->Add_Recusa(MsgArquivoSelecionadoNaoPertenceNFSe(), k.get(), DoArquivo());
    FRegistroOK = false;
  }
}

void TImportacaoNFSeMGR::VerificaDataValida(const std::string& prData) {
  ++FNotasVistas;
  if (FIgnoraData) {
    FRegistroOK = true;
    return;
  }
  if (FPrimData) {
    FPrimData = false;
    FDataIniTexto = DataTexto(FDataIni);
    FDataFimTexto = DataTexto(FDataFim);
  }
  const bool wIni = !FDataIniTexto.empty(), wFim = !FDataFimTexto.empty();
  if (!wIni && !wFim)
    FRegistroOK = true;
  else if (wIni && !wFim)
    FRegistroOK = prData >= FDataIniTexto;
  else if (!wIni)
    FRegistroOK = prData <= FDataFimTexto;
  else
    FRegistroOK = prData >= FDataIniTexto && prData <= FDataFimTexto;
}

bool TImportacaoNFSeMGR::NumeroDocumentoValido(const std::string& prNumero) {
  if (!FListaNumDoc) return true;
  const std::string wNumero = Trim(prNumero);
  auto wSemZeros = [](const std::string& s) {
    size_t i = s.find_first_not_of('0');
    return i == std::string::npos ? std::string("0") : s.substr(i);
  };
  for (const std::string& e : *FListaNumDoc) {
    const std::string w = Trim(e);
    if (w == wNumero) return true;
    if (ApenasDigitos(w) && ApenasDigitos(wNumero) && wSemZeros(w) == wSemZeros(wNumero)) return true;
    if (FCodIBGE_Emp == 4208203 && w.size() > 4 && wSemZeros(w.substr(4)) == wNumero) return true;
  }
  return false;
}

void TImportacaoNFSeMGR::SetTagData(const std::string& prValor) {
  const std::string w = Trim(prValor);
  if (!w.empty() && !ApenasDigitos(w)) {
    FTagData = prValor;
    return;
  }
  FTagData = w.empty() || std::stoll(w.size() > 18 ? w.substr(0, 18) : w) == 0 ? "DataEmissao" : "Competencia";
}

// ---- data access

void TImportacaoNFSeMGR::DefineCdsFieldsImp() {
  // Every file of the run starts from an empty dataset of the same columns: the one of the file
  // before, emptied, when nothing changed its structure (defining 80 columns again for each file of a
  // run of one note per file costs more than reading the note).
  const TClientDataSet* c = FCdsFieldsImp;
  if (c && c->Active() && c->FieldCount() == static_cast<int>(std::size(cColunasImp)) &&
      c->GetIndexFieldNames().empty() && !c->GetMasterSource() && c->GetMasterFields().empty() && !c->LogChanges()) {
    FCdsFieldsImp->EmptyDataSet();
    return;
  }
  delete FCdsFieldsImp;
  FCdsFieldsImp = new TClientDataSet(this);
  for (const auto& c : cColunasImp) FCdsFieldsImp->AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  FCdsFieldsImp->CreateDataSet();
  FCdsFieldsImp->SetLogChanges(false);
}

void TImportacaoNFSeMGR::SetRegistroCds() {
  if (FFormatoImp == 0)
    GetDadosXML();
  else if (FFormatoImp == 1)
    GetDadosTXT();
  else if (FFormatoImp == 2)
    GetDadosSeparador(FSeparador);
}

void TImportacaoNFSeMGR::SetInconsistenciasCompartilhado() {
  if (!FObjNFSeImport) return;
  for (const std::string& m : FObjNFSeImport->FListaIncons)
    if (FObjNFSeImport->FRecusasIncons.count(m))
      GetInconsistenciasKVT()->Add_Recusa(m);
    else
      GetInconsistenciasKVT()->Add_Atencao(m);
}

void TImportacaoNFSeMGR::CriaDAONodos() {
  TImportacao_Empresa_NFSe_MGR::CriaDAONodos();
  // Objects of a previous run of this manager are made again; borrowed ones are only forgotten.
  if (FObjetosEmprestados) {
    FImportacaoIBSCBS = nullptr;
    FDAOIBSCBS = nullptr;
    FBHISS = nullptr;
    FSaoJoseDosCampos = nullptr;
  }
  if (!FObjetosEmprestados) {
    for (TComponent* c : {static_cast<TComponent*>(FImportacaoLancSerItens), static_cast<TComponent*>(FImportacaoLancSer),
                          static_cast<TComponent*>(FObservacaoDAO), static_cast<TComponent*>(FMovParSer),
                          static_cast<TComponent*>(FMovParPgtoMGR), static_cast<TComponent*>(FDMED),
                          static_cast<TComponent*>(FDAOLancServCancDAO), static_cast<TComponent*>(FDAOLancServ),
                          static_cast<TComponent*>(FDAOEmpresaSQL), static_cast<TComponent*>(FImportacaoTerceiro),
                          static_cast<TComponent*>(FDAOTerceiro)})
      delete c;
  }
  FObjetosEmprestados = false;
  FEmprestador = nullptr;
  FDAOLancServCancDAO = nullptr;
  FImportacaoTerceiro = nullptr;
  FDAOTerceiro = nullptr;
  FDAOTerceiroRef = nullptr;
  FListaPart.clear();
  FDicPart.clear();
  FParticipantesDaCorrida.clear();
  FListaDadosParcelamento.clear();
  FChaveListaParcelamento = 0;
  FChaveUltimoLanc = 0;
  FDadosFinaisFeitos = false;
  // Participants, staged until the review; their per-reference rows below them.
  FDAOTerceiro = CriaMgrTabela<TTERCEIROMGR>(this, LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro"));
  // The registry holds only the participants the notes name, brought in by document as the run
  // meets them (CarregaTerceirosDoDocumento): its cost follows the file, not the office's registry.
  // "first 0", not a false condition, which the engine would test on every row of the registry.
  FDAOTerceiro->CommandText("select first 0 * from TTERCEIRO");
  FDocumentosTerceiroCarregados = std::make_shared<std::set<std::string>>();
  // Their months' rows likewise, with the participants of each document.
  FDAOTerceiroRef = TTERCEIRO_REFMGR::CreateMgr(FDAOTerceiro, true, true, true);
  FDAOTerceiro->AddAggregateDAO(FDAOTerceiroRef);
  FDAOTerceiroRef->SetMasterFields("BDCODTER");
  FImportacaoTerceiro = new TImportacaoCadTerceiros(this);
  FImportacaoTerceiro->FDAOTerceiro = FDAOTerceiro;
  FImportacaoTerceiro->FDAOTerceiro_Ref = FDAOTerceiroRef;
  FImportacaoTerceiro->FAvisaCorte = [this](const std::string& m) { AddAtencao(m); };
  const int wRefIni = FDataIni.Value > 0 ? StrToIntDef(FormatDateTime("yyyymm", FDataIni), 0) : 0;
  const int wRef = wRefIni > 0 ? wRefIni : TAmbiente::GetReferenciaAtual();
  FDAOEmpresaSQL = TEmpresasMGR::CreateMgr(this);
  {
    TTextoSQL s("select * from SP_CONSULTAEMPRESAS_SIS(");
    s << wRef << ", " << FCodEmp << ",NULL)";
    FDAOEmpresaSQL->CommandText(s.Texto(), eaOpen);
  }
  AbreCidades();
  FDAOLancServ = TLancamentoServicoMGR::CreateMgr(this, false, true);
  FDAOLancServ->SetDAONotasExistentes(Variant(FCodEmp), "");
  if (FTipoImportacaoAutomatica == tiaPulvo) FDAOLancServ->SetIsPulvoKVT(true);
  FDAOLancServItens = TLancamentoItemServicoMGR::CreateMgr(FDAOLancServ, false, true);
  auto* N = TNaturezaOperacaoMGR::CreateMGR(this, false);
  N->CommandText("select * from OKA_BASE_TNATOP");
  FDAOLancServItens->SetDAONaturezaOperacao(N);
  FMovParPgtoMGR = TMovParPgtoSerMGR::CreateMgr(this, false, false, true);
  FMovParPgtoMGR->SetTipoConta(1);
  FMovParPgtoMGR->SetIgnoraApelido(true);
  FMovParPgtoMGR->SetIsImportacaoServMun(true);
  FMovParPgtoMGR->SetIgnoraContasVinculadas_F2(true);
  FMovParPgtoMGR->SetCODEMP_MGR(Variant(FCodEmp));
  FMovParSer = TMovParSerMGR::CreateMgr(this, false, false, true);
  FMovParSer->SetMovParPgtoSerMGR(FMovParPgtoMGR);
  FDMED = TOKA_EMP_TMOVSERDMEDMGR::CreateMgr(this, false, true);
  FDAOLancServ->SetOKA_EMP_TMOVSERDMEDMGR(FDMED);
  FObservacaoDAO = TObservacaoMGR::CreateMgr(this, false, true, true);
  FImportacaoLancSer = new TImportacaoLancamentoServico(this);
  FImportacaoLancSer->SetDAOLancamento(FDAOLancServ);
  FImportacaoLancSer->SetInconsistencias(GetInconsistenciasKVT());
  FImportacaoLancSer->SetDAOMovPar(FMovParSer);
  FImportacaoLancSer->SetDAOTerceiro(FDAOTerceiro);
  // The run's notes under the keys their confirm will most likely give them, staged or held.
  FImportacaoLancSer->SetChavesPrevistas(true);
  FImportacaoLancSerItens = new TImportacaoItemLancamentoServico(this);
  FImportacaoLancSerItens->SetDAOItem(FDAOLancServItens);
  FImportacaoLancSerItens->SetDAOLancPadrao(FDAOLancServ);
  FImportacaoLancSerItens->SetInconsistencias(GetInconsistenciasKVT());
  FImportacaoLancSerItens->SetProdutoUmAUm(FProdutoUmAUm);
  // The product that represents a line's service, for its A170 row: the registry holds only the
  // products looked up.
  {
    auto* P = TCADPRO_VINCMGR::CreateMgr(FImportacaoLancSerItens, true);
    P->CommandText("select * from TCADPRO_VINC where BDCODEMP = -1");
    FImportacaoLancSerItens->SetDaoProduto(P);
  }
  if (GetEditCodProdDefault() && GetEditCodProdDefault()->GetCodigo() > 0)
    FImportacaoLancSerItens->SetCodProdDefault(GetEditCodProdDefault()->GetCodigo());
  // One exchange-plan manager for both writers: the item writer loads the company's plans for
  // services and applies them; the entry writer, which applies none, does not read them again.
  FImportacaoLancSer->SetDAOAcoesTroca(FImportacaoLancSerItens->PlanoAcoes());
  if (!FImportacaoFinanceiro) CriaDAONodosISS();
  SetAggregates();
  SetAggregatesISS();
  SetListaDAOInconsistencias();
  SetListaDAODependentes();
  // The company's city: its ISS link at the start month, its IBGE code and state.
  if (!FDAOEmpresaSQL->IsEmpty()) {
    FDAOEmpresaSQL->First();
    wUFEmp = Trim(FDAOEmpresaSQL->CampoTexto("BDSIGLAUF"));
    FCodIBGE_Emp = FDAOEmpresaSQL->CampoInteiro("BDCODIBGE");
    const int wCidade = FDAOEmpresaSQL->CampoInteiro("BDCODCID");
    if (wCidade > 0) {
      TTextoSQL s("select first 1 v.BDCODTIPOISS, v.BDCODTIPOISSEXP from OKA_BASE_TVINCULOISS v where v.BDCODCID = ");
      s << wCidade << " and coalesce(v.BDREFVINCISS, 0) <= " << wRef << " order by v.BDREFVINCISS desc";
      const auto r = FDAOLancServ->Conexao().ConsultaSQL(s.Texto());
      if (!r.empty()) {
        if (FCODTIPOISS == 0) FCODTIPOISS = FTipoISS >= 1 ? FTipoISS : static_cast<int>(r[0][0].AsInt64Def());
        FCodTipoISSExp = static_cast<int>(r[0][1].AsInt64Def());
      }
    }
  }
}

void TImportacaoNFSeMGR::SetAggregates() {
  FDAOLancServ->AddAggregateDAO(FDAOLancServItens);
  // The reform's IBS/CBS rows of the items of the national layouts.
  FDAOIBSCBS = nullptr;
  delete FImportacaoIBSCBS;
  FImportacaoIBSCBS = nullptr;
  if (FTipoISS == 62 || FTipoISS == 66) {
    FDAOIBSCBS = TOKA_EMP_TMOVSER_IBSCBSMGR::CreateMgr(FDAOLancServItens, false, true, false);
    FDAOLancServItens->AddAggregateDAO(FDAOIBSCBS);
    FImportacaoIBSCBS = new TImportacaoMovIBSCBSSer(this);
    FImportacaoIBSCBS->SetOKA_EMP_TMOV_IBSCBS_PADRAOMGREmprestado(FDAOIBSCBS);
  }
  // The DMED rows of the entries.
  if (FDMED) FDAOLancServ->AddAggregateDAO(FDMED);
  // The installments the files give follow their entry to its final key.
  if (FMovParSer) FDAOLancServ->AddAggregateDAO(FMovParSer);
  // Belo Horizonte's complement of the entries of a company of that city.
  FBHISS = nullptr;
  if (FCodIBGE_Emp == 3106200 || (FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() &&
                                  FDAOEmpresaSQL->CampoInteiro("BDCODIBGE") == 3106200)) {
    FBHISS = TOKA_EMP_TMOVSERBHISSMGR::CreateMgr(FDAOLancServ, false, true);
    FDAOLancServ->AddAggregateDAO(FBHISS);
  }
  // São José dos Campos' complement of the items of a company of that city.
  FSaoJoseDosCampos = nullptr;
  if (FCodIBGE_Emp == 3549904 || (FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() &&
                                  FDAOEmpresaSQL->CampoInteiro("BDCODIBGE") == 3549904)) {
    FSaoJoseDosCampos = TOKA_EMP_TMOVSERDSFMGR::CreateMgr(FDAOLancServItens, false, true);
    FDAOLancServItens->AddAggregateDAO(FSaoJoseDosCampos);
  }
  // The A170 rows of the items: the item manager of an import makes its own, already below it; a
  // second one would be read, staged and positioned again with every note and never filled.
  if (!FDAOLancServItens->GetOKA_EMP_TA170MGR()) {
    auto* A = TOKA_EMP_TA170MGR::CreateMgr(FDAOLancServItens, true, true);
    FDAOLancServItens->AddAggregateDAO(A);
    FDAOLancServItens->SetOKA_EMP_TA170MGR(A);
  }
}

void TImportacaoNFSeMGR::AbreCidades() {
  if (FCidadeSql) return;
  FCidadeSql = TCidadeMGR::CreateMgr(this);
  FCidadeSql->CommandText("select c.bdCODCID, c.BDCODIBGE, c.bdnomcid, c.bdcodfed, u.bdsiglauf, (C.BDCODIBGE/10) "
                          "BDCODIBGESIAP, BDCODDMS from TCIDADE c, TUF u where (c.bdcoduf = u.bdcoduf)",
                          eaOpen);
}

void TImportacaoNFSeMGR::TomaObjetosDe(TImportacaoNFSeMGR& prOutro) {
  if (&prOutro == this) return;
  if (!FObjetosEmprestados) {
    for (TComponent* c : {static_cast<TComponent*>(FImportacaoLancSerItens), static_cast<TComponent*>(FImportacaoLancSer),
                          static_cast<TComponent*>(FObservacaoDAO), static_cast<TComponent*>(FMovParSer),
                          static_cast<TComponent*>(FMovParPgtoMGR), static_cast<TComponent*>(FDMED),
                          static_cast<TComponent*>(FDAOLancServCancDAO), static_cast<TComponent*>(FDAOLancServ),
                          static_cast<TComponent*>(FDAOEmpresaSQL), static_cast<TComponent*>(FImportacaoTerceiro),
                          static_cast<TComponent*>(FDAOTerceiro)})
      delete c;
  }
  FObjetosEmprestados = true;
  // The cancelled entries' manager the lender has, or makes when this one lists the first.
  if (FEmprestador) FEmprestador->RemoveFreeNotification(this);
  FEmprestador = &prOutro;
  prOutro.FreeNotification(this);
  FDAOTerceiro = prOutro.FDAOTerceiro;
  FDAOTerceiroRef = prOutro.FDAOTerceiroRef;
  FDocumentosTerceiroCarregados = prOutro.FDocumentosTerceiroCarregados;
  FImportacaoTerceiro = prOutro.FImportacaoTerceiro;
  FBHISS = prOutro.FBHISS;
  FSaoJoseDosCampos = prOutro.FSaoJoseDosCampos;
  FDAOIBSCBS = prOutro.FDAOIBSCBS;
  FImportacaoIBSCBS = prOutro.FImportacaoIBSCBS;
  if (FImportacaoIBSCBS) FImportacaoIBSCBS->FreeNotification(this);
  for (TComponent* c : {static_cast<TComponent*>(FDAOTerceiro), static_cast<TComponent*>(FImportacaoTerceiro)})
    if (c) c->FreeNotification(this);
  FDAOEmpresaSQL = prOutro.FDAOEmpresaSQL;
  FDAOLancServ = prOutro.FDAOLancServ;
  FDAOLancServCancDAO = prOutro.FDAOLancServCancDAO;
  FDAOLancServItens = prOutro.FDAOLancServItens;
  FObservacaoDAO = prOutro.FObservacaoDAO;
  FMovParSer = prOutro.FMovParSer;
  FMovParPgtoMGR = prOutro.FMovParPgtoMGR;
  FDMED = prOutro.FDMED;
  FImportacaoLancSer = prOutro.FImportacaoLancSer;
  FImportacaoLancSerItens = prOutro.FImportacaoLancSerItens;
  for (TComponent* c : {static_cast<TComponent*>(FDAOEmpresaSQL), static_cast<TComponent*>(FDAOLancServ),
                        static_cast<TComponent*>(FDAOLancServCancDAO), static_cast<TComponent*>(FObservacaoDAO),
                        static_cast<TComponent*>(FMovParSer), static_cast<TComponent*>(FMovParPgtoMGR),
                        static_cast<TComponent*>(FDMED), static_cast<TComponent*>(FImportacaoLancSer),
                        static_cast<TComponent*>(FImportacaoLancSerItens)})
    if (c) c->FreeNotification(this);
  FListaArquivos = prOutro.FListaArquivos;
  FCodEmp = prOutro.FCodEmp;
  FDataIni = prOutro.FDataIni;
  FDataFim = prOutro.FDataFim;
  FCodIBGE_Emp = prOutro.FCodIBGE_Emp;
  wUFEmp = prOutro.wUFEmp;
  // Its own list of cities: the notes' cities are sought in it as in the first manager's.
  AbreCidades();
  CriaDAONodosISS();
  SetAggregatesISS();
  // The complements this layout added under the borrowed entries are staged with them.
  ConfiguraSessaoServicos();
}

bool TImportacaoNFSeMGR::ServicosNaSessao() const { return FDAOLancServ && FDAOLancServ->GetHugeFileForTpIntegracao(); }

void TImportacaoNFSeMGR::ConfiguraSessaoServicos() {
  if (!FDAOLancServ || !FImportacaoLancSer) return;
  if (ServicosNaSessao()) {
    std::function<void(TDAOFactory*)> wNovos = [&](TDAOFactory* prPai) {
      for (TDAOFactory* f : prPai->GetAggregates()) {
        if (!f) continue;
        FDAOLancServ->PoeNaSessao(f);
        wNovos(f);
      }
    };
    wNovos(FDAOLancServ);
    return;
  }
  if (FPacoteServicosNaSessao <= 0 || FDAOLancServ->RecordCount() > 0 || (WP_SISTEMAS() & cSistemaFolha) != 0 ||
      !FDAOLancServ->DescendentesCopiadosNaSessao())
    return;
  FDAOLancServ->ConfiguraSessao(FPacoteServicosNaSessao);
  FImportacaoLancSer->SetPacoteSessao(FPacoteServicosNaSessao);
}

void TImportacaoNFSeMGR::RecuperaServicos(const TTextoSQL& prCondicao) {
  if (ServicosNaSessao()) FDAOLancServ->RecuperaDaSessao(FDAOLancServ->ChavesNaSessao(prCondicao));
}

std::vector<TDAOFactory*> TImportacaoNFSeMGR::PreencheListaDao() {
  FListaDAO.clear();
  if (FDAOTerceiro && FDAOTerceiro->GetQtdPendentes() > 0) FListaDAO.push_back(FDAOTerceiro);
  if (FDAOLancServ) FListaDAO.push_back(FDAOLancServ);
  if (FObservacaoDAO && FObservacaoDAO->RecordCount() > 0) FListaDAO.push_back(FObservacaoDAO);
  if (TLancamentoServicoMGR* c = GetDAOLancServCanc(); c && c->RecordCount() > 0) FListaDAO.push_back(c);
  return FListaDAO;
}

TImportacaoNFSeMGR::TNotasAntes TImportacaoNFSeMGR::ChavesEncenadas() {
  TNotasAntes w;
  // Taken once per file: the counter, not a walk over every note staged so far.
  if (FImportacaoLancSer && FTipoImportacaoAutomatica != tiaPulvo) {
    w.SeqChave = FImportacaoLancSer->GetSeqChave();
    return w;
  }
  if (!FDAOLancServ) return w;
  for (FDAOLancServ->First(); !FDAOLancServ->Eof(); FDAOLancServ->Next())
    w.Chaves.insert(FDAOLancServ->CampoInteiro("BDCHAVE"));
  TTextoSQL c("BDCODEMP = ");
  c << FCodEmp;
  for (const auto& [e, k] : FDAOLancServ->ChavesNaSessao(c)) w.Chaves.insert(k);
  return w;
}

void TImportacaoNFSeMGR::DescartaNotasDesde(const TNotasAntes& prAntes) {
  if (!FDAOLancServ) return;
  // The file's notes flushed to the session already leave it with their rows.
  {
    TTextoSQL c("BDCODEMP = ");
    c << FCodEmp;
    for (const auto& [e, k] : FDAOLancServ->ChavesNaSessao(c))
      if (!prAntes.Contem(k)) FDAOLancServ->RetiraDaSessao(e, k);
  }
  std::set<int> wNovas;
  FDAOLancServ->First();
  while (!FDAOLancServ->Eof()) {
    const int k = FDAOLancServ->CampoInteiro("BDCHAVE");
    if (FDAOLancServ->CampoInteiro("BDCODEMP") == FCodEmp && !prAntes.Contem(k)) {
      wNovas.insert(k);
      FDAOLancServ->Delete();
    } else {
      FDAOLancServ->Next();
    }
  }
  if (!FDAOLancServItens || wNovas.empty()) return;
  FDAOLancServItens->First();
  while (!FDAOLancServItens->Eof()) {
    if (FDAOLancServItens->CampoInteiro("BDCODEMP") == FCodEmp && wNovas.count(FDAOLancServItens->CampoInteiro("BDCHAVE")))
      FDAOLancServItens->Delete();
    else
      FDAOLancServItens->Next();
  }
}

void RegistraConsultaImportacaoNFSe() {
  if (TLancamentoServicoMGR::TemConsultaImportacao()) return;
  TLancamentoServicoMGR::SetConsultaImportacao([](const TComponent* prOwner) {
    const auto* w = dynamic_cast<const TImportacaoNFSeMGR*>(prOwner);
    return w != nullptr ? w->FTipoImportacaoAutomatica : tiaNenhuma;
  });
}

namespace uImportacaoNFSeMGR_ {
// Installed before main by every program that can make an NFS-e import: the constructor above is
// in this unit, so whatever links it links this too.
const bool gRegistro = (RegistraConsultaImportacaoNFSe(), true);
}  // namespace uImportacaoNFSeMGR_

}  // namespace escrita

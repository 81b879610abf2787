#include "import/nfse/parsers/uObjNFSeImport_PortoVelho.h"

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_PortoVelho_ {

// A date of the layout: a month of competence written month/year ("05/2024", its last day), or a
// date year first or day first ("2024-05-10T10:00:00", "10/05/2024"); "" when blank.
std::string DataPV(std::string_view prCampo, const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  return LeDataOpcionalCampo(prCampo, w, w.size() == 7 ? fdMesAno : fdQualquer);
}
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroPortoVelho = cNumeroQualquer;
}  // namespace uObjNFSeImport_PortoVelho_
using uObjNFSeImport_PortoVelho_::cNumeroPortoVelho;

namespace uObjNFSeImport_PortoVelho_ {

TXMLX_Node* FilhoPV(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetChildByName(prNome) : nullptr; }
std::string TxtPV(const TXMLX_Node* n, std::string_view prNome) {
  const TXMLX_Node* w = FilhoPV(n, prNome);
  return w ? Trim(w->FValue) : std::string();
}
std::string TxtPrimeiroPV(const TXMLX_Node* n, std::string_view prNome) {
  const TXMLX_Node* w = n ? n->GetFirstNodeName(prNome) : nullptr;
  return w ? Trim(w->FValue) : std::string();
}
int InteiroPV(const std::string& s) {
  int v = 0;
  return TryStrToInt(Trim(s), v) ? v : 0;
}
// The line a refused note leaves (the inner parser's own company messages are not passed on).
bool EhRecusaPV(const std::string& prLinha) { return prLinha.find(" não importada do arquivo: ") != std::string::npos; }

}  // namespace uObjNFSeImport_PortoVelho_


// The inner standard parser: the Abrasf reading of one element, reachable from the outer parser.
class TObjNFSeImport_PortoVelho::TAbrasfPadrao : public TObjNFSEImport_Abrasf {
public:
  using TObjNFSEImport_Abrasf::TObjNFSEImport_Abrasf;
  void Le(TXMLX_Node* n, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas) {
    pAdicionaNotaXML(n, prNotas, prCanceladas, prPessoas);
  }
  void NovoDocumento() { EsqueceDocumento(); }
};

void TObjNFSeImport_PortoVelho::VerificarNoPrincipal(TXMLX_Node* /*prRaiz*/) {
  if (FObjABrasf) FObjABrasf->NovoDocumento();
}

TObjNFSeImport_PortoVelho::TObjNFSeImport_PortoVelho(TComponent* prOwner) : TObjNFSEImport_Abrasf(prOwner) {
  FNodeXMLPai = "nfse";
  FTentar_Abrasf_Padrao = false;
}

TObjNFSeImport_PortoVelho::~TObjNFSeImport_PortoVelho() = default;  // the inner parser is a component

void TObjNFSeImport_PortoVelho::LeAbrasfPadrao(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                               TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas) {
  using namespace uObjNFSeImport_PortoVelho_;
  if (!FObjABrasf) FObjABrasf = new TAbrasfPadrao(this);
  TAbrasfPadrao& A = *FObjABrasf;
  A.FCNPJEmpresa = FCNPJEmpresa;
  A.SetTagAtividade("0");
  A.SetTagDataNF(GetTagDataNF() == "Competencia" ? "1" : "0");
  A.SetArquivoAtual(FArquivoAtual);
  const size_t wAntes = A.FListaIncons.size();
  A.Le(prNode, prNotas, prCanceladas, prPessoas);
  // A note the standard reading refused is named here too: nothing is left out unsaid.
  for (size_t i = wAntes; i < A.FListaIncons.size(); ++i)
    if (EhRecusaPV(A.FListaIncons[i])) AddMensagemRecusa(A.FListaIncons[i]);
}

void TObjNFSeImport_PortoVelho::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas) {
  using namespace uObjNFSeImport_PortoVelho_;
  if (!prNode || prNode->TagNameUpper() != "NFSE") return;
  const std::string wNumero = TxtPrimeiroPV(prNode, "NumeroNota");
  TXMLX_Node* wValores = FilhoPV(prNode, "Valores");
  TXMLX_Node* wTomador = FilhoPV(prNode, "Tomador");
  TXMLX_Node* wPrestador = FilhoPV(prNode, "Prestador");
  if (!wPrestador) {
    if (FTentar_Abrasf_Padrao) LeAbrasfPadrao(prNode, prNotas, prCanceladas, prPessoas);
    return;
  }
  const std::string wDocPrestador = TxtPV(wPrestador, "NumeroDocumento");
  const std::string wDocTomador = TxtPV(wTomador, "Documento");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wDocPrestador, wDocTomador, wTipo)) {
    if (FTentar_Abrasf_Padrao) LeAbrasfPadrao(prNode, prNotas, prCanceladas, prPessoas);
    return;
  }
  if (wNumero.empty()) return;
  FNotaAtual = wNumero;
  // Keyed by provider and number: two providers' note 10 are two notes.
  // The note is filled aside and kept once read whole: a field that does not read leaves nothing,
  // and a note met again is read afresh.
  TNF_SERV N;
  N.wIdCliente = wDocTomador;
  N.wFornecedor = wDocPrestador;
  N.wNrDocInicial = N.wNrDocFinal = wNumero;
  N.wSerie = TxtPV(prNode, "Serie");
  if (!GetTagDataNF().empty()) N.wDtEmissao = DataPV(GetTagDataNF(), TxtPrimeiroPV(prNode, GetTagDataNF()));
  if (N.wDtEmissao.empty()) N.wDtEmissao = LeDataCampo("DataEmissao", TxtPV(prNode, "DataEmissao"), fdAnoMesDia);
  N.wTipoNat = TxtPV(prNode, "NaturezaOperacao");
  N.wIndicador = InteiroPV(TxtPV(prNode, "RegimeEspecialTributacao")) == 0 ? "N" : "S";
  const std::string wSituacao = TxtPV(prNode, "SituacaoNota");
  const std::string wDecide = wSituacao.empty() ? TxtPV(prNode, "Status") : wSituacao;
  N.wSitTrib = wDecide == "1" ? "N" : "C";
  pSituacaoNFSe(N, N.wSitTrib == "C");
  N.wCodAtvSer = fTrataCodAtv(TxtPV(prNode, "ItemListaServico"), tmXX_XX, true);
  N.wProduto = FProduto;
  if (wTomador) {
    N.wIdCliente = TxtPV(wTomador, "Documento");
    SetParticipante(wTomador, prPessoas, prNode, wTipo);
  }
  if (wValores) {
    auto V = [&](std::string_view c) { return fValorElementoNFSe(wValores, c, cNumeroPortoVelho, beFilho); };
    N.wVlrContabil = V("ValorServicos");
    N.wVlrDeducoes = V("ValorDeducoes");
    N.wVlrPISRet = V("ValorPis");
    N.wVlrCofinsRet = V("ValorCofins");
    N.wVlrINSS = V("ValorInss");
    N.wValorIRRF = V("ValorIr");
    N.wVlrCSLLRet = V("ValorCsll");
    N.wVlrOutras = V("ValorOutrasRetencoes");
    N.wBaseISSQN = V("ValorBaseCalculo");
    N.wAliqISSQN = V("ValorAliquota");
    N.wValorISSQN = V("ValorIss");
    if (TxtPV(prNode, "IssRetido") == "1") {
      N.wVlrISSRet = V("ValorIssRetido");
      if (N.wSitTrib != "C") N.wTipoNFGISS = "5";
    }
  }
  prNotas.Obtem(SoNumeros(wDocPrestador) + "_" + wNumero) = std::move(N);
}

void TObjNFSeImport_PortoVelho::SetParticipante(TXMLX_Node* prTomador, TListaPessoasNFSe& prPessoas,
                                                TXMLX_Node* prNota, TTipoNota prTipo) {
  using namespace uObjNFSeImport_PortoVelho_;
  const std::string wDoc =
      prTipo == tnEmitida ? TxtPV(prTomador, "Documento") : TxtPV(FilhoPV(prNota, "Prestador"), "NumeroDocumento");
  TCLIENTES_FORNECEDORES& P = prPessoas.Obtem(wDoc);
  const TCLIENTES_FORNECEDORES wAnterior = P;
  P.bdCNPJCPF = wDoc;
  if (prTipo != tnEmitida) {
    P.bdIM = TxtPV(prNota, "Inscricao");
    P.CompletaCom(wAnterior);
    return;
  }
  P.bdNOME = TxtPV(prTomador, "Nome");
  P.bdEMAIL = TxtPV(prTomador, "Email");
  P.bdFONE = TxtPV(prTomador, "Telefone");
  P.bdBAIRRO = TxtPV(prTomador, "Bairro");
  P.bdNOMCID = TxtPV(prTomador, "Cidade");
  P.bdUF = TxtPV(prTomador, "Uf");
  P.bdCEP = TxtPV(prTomador, "Cep");
  P.bdCODCID = TxtPV(prTomador, "CodigoMunicipioIbge");
  P.CompletaCom(wAnterior);
}

}  // namespace escrita

// SIGP: one "nfse" element per note, its provider and taker groups and a "servicos" list of
// "ITEM" elements; the items of one municipal service code are summed into one record.

#include "import/nfse/uObjNFSeImport.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

class TObjNFSeImport_SIGP : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_SIGP, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_SIGP(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FFormatoImp = tfXML;
    FNodeXML = "nfse";
  }
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

namespace uObjNFSeImport_SIGP_ {

std::string TxtSigp(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }
TXMLX_Node* FilhoSigp(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetChildByName(prNome) : nullptr; }

}  // namespace uObjNFSeImport_SIGP_

using namespace uObjNFSeImport_SIGP_;

bool TObjNFSeImport_SIGP::fReconheceArquivo(std::string_view prTexto) {
  const std::string t = LowerCase(prTexto);
  auto Tem = [&t](const char* s) { return t.find(s) != std::string::npos; };
  return (Tem("municipiotributacao") && Tem("municipioprestacao")) ||
         (Tem("codigomunicipal") && Tem("reterir") && Tem("qtdeitem"));
}

void TObjNFSeImport_SIGP::pAdicionaNotaXML(TXMLX_Node* n, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                           TListaPessoasNFSe& prPessoas) {
  if (!n) return;
  // An amount of the element: blank 0; a text that does not convert refuses the note.
  auto Num = [](const TXMLX_Node* x, const char* prNome) {
    const std::string w = TxtSigp(x, prNome);
    return w.empty() ? Currency() : LeValorCampo(prNome, w, cNumeroQualquer);
  };
  TXMLX_Node* wPrest = FilhoSigp(n, "PrestadorServico");
  TXMLX_Node* wTom = FilhoSigp(n, "TomadorServico");
  const std::string wDocPrest = TxtSigp(wPrest, "Cnpj"), wDocTom = TxtSigp(wTom, "CpfCnpj");
  FNotaAtual = TxtSigp(n, "numero");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wDocPrest, wDocTom, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wDocPart = wEmitida ? wDocTom : wDocPrest;
  std::string wChaveNota;
  if (wPrest) wChaveNota += TxtSigp(wPrest, "Cnpj") + ".";
  if (wTom) wChaveNota += TxtSigp(wTom, "cpfCnpj") + ".";
  wChaveNota += TxtSigp(n, "numero") + ".";
  const bool wCancelada = UpperCase(TxtSigp(n, "status")) == "CANCELADA";

  TXMLX_Node* wServicos = FilhoSigp(n, "servicos");
  if (!wServicos) return;
  for (TXMLX_Node* it : wServicos->Children()) {
    if (it->TagNameUpper() != "ITEM") continue;
    const std::string wChave = wChaveNota + TxtSigp(it, "codigoMunicipal");
    if (TNF_SERV* r = prNotas.Busca(wChave)) {
      // The same code again: its amounts are added; rates and texts stay those of the first item.
      // A cancelled record keeps its zero accounting value.
      if (r->wSitDocumento != "C") r->wVlrContabil += Num(it, "valorServico");
      r->wVlrDeducoes += Num(it, "valorDeducao");
      r->wVlrBaseINSS += Num(it, "valorBaseINSS");
      r->wVlrINSS += Num(it, "valorInss");
      r->wBaseIRRF += Num(it, "valorBaseIR");
      r->wValorISSQN += Num(it, "valorISS");
      r->wBaseISSQN += Num(it, "valorBase");
      r->wValorIRRF += Num(it, "valorIR");
      r->wVlrPISRet += Num(it, "valorPis");
      r->wVlrCofinsRet += Num(it, "valorCofins");
      r->wVlrISSRet += Num(it, "valorISSRetido");
      r->wVlrCSLLRet += Num(it, "valorCsll");
      continue;
    }
    TNF_SERV w;
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDocPart);
    const TCLIENTES_FORNECEDORES wAnterior = p;
    auto Pessoa = [&p](const TXMLX_Node* g, const std::string& prDoc) {
      p.bdCNPJCPF = prDoc;
      p.bdNOME = p.bdAPELIDO = TxtSigp(g, "nomeRazao");
      // "City*UF": the name without its last five characters and the asterisks; the state from the
      // last two ("EX" without any).
      const std::string mu = Trim(TxtSigp(g, "municipioUf"));
      p.bdNOMCID = Trim(StringReplace(Copy(mu, 1, Length(mu) - 5), "*", "", {rfReplaceAll}));
      p.bdUF = RightStr("EX" + mu, 2);
      p.bdIE = TxtSigp(g, "inscricaoEstadual");
      p.bdIM = TxtSigp(g, "inscricaoMunicipal");
      p.bdENDERECO = TxtSigp(g, "endereco");
      p.bdBAIRRO = TxtSigp(g, "bairro");
      p.bdCEP = TxtSigp(g, "cep");
      p.bdFONE = TxtSigp(g, "telefone");
      p.bdEMAIL = TxtSigp(g, "email");
    };
    if (!wEmitida && wPrest)
      Pessoa(wPrest, TxtSigp(wPrest, "Cnpj"));
    else if (wEmitida && wTom)
      Pessoa(wTom, TxtSigp(wTom, "cpfCnpj"));
    p.CompletaCom(wAnterior);
    TXMLX_Node* wMun = FilhoSigp(n, "municipioTributacao");
    w.wNomeCidNota = TxtSigp(wMun, "nome");
    w.wUFNota = TxtSigp(wMun, "uf");
    w.wFornecedor = wDocPrest;
    w.wIdCliente = wDocTom;
    w.wDtEmissao = LeDataCampo("dataEmissao", TxtSigp(n, "dataEmissao"), fdAnoMesDia);
    w.wDtExecucaoServ = LeDataOpcionalCampo("dataServico", TxtSigp(n, "dataServico"), fdAnoMesDia);
    w.wNrDocInicial = w.wNrDocFinal = TxtSigp(n, "numero");
    w.wChaveNFSe = TxtSigp(n, "codigoVerificacao");
    w.wDtCompetencia = TxtSigp(n, "competencia");
    w.wVlrDescontoTotal = Num(n, "valorDesconto");
    w.wCodAtvSer = TxtSigp(it, "codigoMunicipal");
    w.wVlrContabil = Num(it, "valorServico");
    w.wVlrDeducoes = Num(it, "valorDeducao");
    w.wVlrBaseINSS = Num(it, "valorBaseINSS");
    w.wVlrINSS = Num(it, "valorInss");
    w.wBaseIRRF = Num(it, "valorBaseIR");
    w.wAliqIRRF = Num(it, "valorAliquotaIR");
    w.wValorISSQN = Num(it, "valorISS");
    w.wBaseISSQN = Num(it, "valorBase");
    w.wAliqISSQN = Num(it, "aliquotaISS");
    w.wObservacao = TxtSigp(it, "descricaoServico");
    w.wValorIRRF = Num(it, "valorIR");
    w.wVlrPISRet = Num(it, "valorPis");
    w.wVlrCofinsRet = Num(it, "valorCofins");
    w.wVlrISSRet = Num(it, "valorISSRetido");
    w.wVlrCSLLRet = Num(it, "valorCsll");
    if (wCancelada) {
      w.wSitDocumento = "C";
      w.wSITDOCSPED = 2;
      w.wSitucaoSped = "02";
      w.wTipoNFGISS = "2";
      w.wTipoRecolhimento = "C";
      w.wSitTrib = "C";
      w.wObservacao = "NFS-e cancelada";
      w.wVlrContabil = Currency();
    }
    prNotas.Obtem(wChave) = std::move(w);
  }
}

namespace uObjNFSeImport_SIGP_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_SIGP>(), true);
}  // namespace uObjNFSeImport_SIGP_

}  // namespace escrita

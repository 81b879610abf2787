// The Siappa export (one provider per file: "cabecalho" and the "Reg_NFS_E" notes of
// "Detalhes_NFS_e") and the Araxá layout ("tcNFSe" notes with provider and taker groups), read
// with the document-object routines (names as written).

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_SiappaAraxa_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroSiappa = cNumeroQualquer;
}  // namespace uObjNFSeImport_SiappaAraxa_
using uObjNFSeImport_SiappaAraxa_::cNumeroSiappa;

class TObjNFSeImport_Siappa : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImport_Siappa, TObjNFSeImport)

public:
  explicit TObjNFSeImport_Siappa(TComponent* prOwner) : TObjNFSeImport(prOwner) {
    FFormatoImp = tfXML;
    FNodeXML = "NFS_E_PA_XML";
  }
  bool fReconheceArquivo(std::string_view t) override {
    return t.find("nfs_e_pa_xml") != std::string_view::npos && t.find("detalhes_nfs_e") != std::string_view::npos;
  }
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override {
    TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
    ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
  }

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSeImport_Araxa : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImport_Araxa, TObjNFSeImport)

public:
  explicit TObjNFSeImport_Araxa(TComponent* prOwner) : TObjNFSeImport(prOwner) {
    FFormatoImp = tfXML;
    FMensagens = nullptr;
  }
  bool fReconheceArquivo(std::string_view t) override {
    for (const char* p : {"tcnfse", "tsnumdoctmd", "tcinfptd", "tsvlritem"})
      if (t.find(p) == std::string_view::npos) return false;
    return t.find(">araxa") != std::string_view::npos || t.find(">araxá") != std::string_view::npos;
  }
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

private:
  void pAdicionaNotas(const TXMLX_Node* prNota, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

namespace uObjNFSeImport_SiappaAraxa_ {

std::string TrechoCNPJ(const std::string& prTexto, const std::string& prAbre, const std::string& prFecha) {
  const size_t a = prTexto.find(prAbre);
  if (a == std::string::npos) return prTexto;
  const size_t f = prTexto.find(prFecha, a);
  return f == std::string::npos ? prTexto.substr(a) : prTexto.substr(a, f - a + 1);
}

}  // namespace uObjNFSeImport_SiappaAraxa_

using namespace uObjNFSeImport_SiappaAraxa_;

void TObjNFSeImport_Siappa::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                             TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* C = fCataNode_CaseSensitive(prNode, "cabecalho");
  const TXMLX_Node* D = fCataNode_CaseSensitive(prNode, "Detalhes_NFS_e");
  if (!D) return;
  const std::string wPrestador = fStringXML(C, "Cab_CNPJ");
  // Each record is a note of its own: one that does not read is refused alone, the others are read.
  int wIndice = 0;
  for (const TXMLX_Node* R : D->Children()) {
    if (R->NomeQualificado() != "Reg_NFS_E") continue;
    LeNota(wIndice++, [&] {
      auto V = [R](const char* prNome) { return fStringXML(R, prNome); };
      FNotaAtual = Trim(V("NFS_E_NRO"));
      const bool wExterior = Trim(V("NFS_E_TOM_CPF_CNPJ")).empty() && !Trim(V("NFS_E_TOM_DOC_EXT")).empty();
      std::string wDocumento = wExterior ? V("NFS_E_TOM_DOC_EXT") : V("NFS_E_TOM_CPF_CNPJ");
      TTipoNota wTipo = tnNaoPertence;
      if (!fIsCNPJCPFArquivoValido(wPrestador, wDocumento, wTipo)) return;
      const bool wEmitida = wTipo == tnEmitida;
      if (!wEmitida) wDocumento = wPrestador;
      // Number and provider: an issued and a taken note of one number, or two providers' notes, are
      // two notes.
      // The note is filled aside and kept once read whole: a field that does not read leaves
      // nothing, and a note met again is read afresh.
      TNF_SERV n;
      n.wESpecie = "NFSe";
      n.wTipoLancSP = wEmitida ? "E" : "R";
      n.wDtEmissao = LeDataCampo("NFS_E_DATA_HORA_CAD", V("NFS_E_DATA_HORA_CAD"), fdDiaMesAno);
      n.wCodAtv = V("NFS_E_ATV_COD");
      n.wCodAtvUnico = fTrataCodAtv(n.wCodAtv, tmXX_XX, true);
      const bool wCancelada = V("NFS_E_STATUS") != "L";
      n.wSitTrib = wCancelada ? "C" : "N";
      n.wTipoNFGISS = wCancelada ? "2" : "1";
      n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
      std::string wContraparte = TiraTodosSinais(wDocumento);
      n.wFornecedor = wEmitida ? FCNPJEmpresa : wContraparte;
      n.wIdCliente = wEmitida ? wContraparte : FCNPJEmpresa;
      n.wChaveNFSe = Trim(V("NFS_E_COD_VALIDACAO"));
      if (UpperCase(Trim(V("NFS_E_OPC_RET_FONTE"))) == "S") n.wVlrISSRet = fValorElementoNFSe(R, "NFS_E_VLR_ISSQN", cNumeroSiappa, beNomeCompleto);
      n.wObservacao = Trim(V("NFS_E_DES_DET"));
      if (n.wObservacao.empty()) n.wObservacao = Trim(V("NFS_E_DES_RES"));
      if (!FZerarCanc || n.wSitTrib != "C") {
        n.wVlrContabil = fValorElementoNFSe(R, "NFS_E_VLR_BRUTO", cNumeroSiappa, beNomeCompleto);
        n.wVlrDeducoes = fValorElementoNFSe(R, "NFS_E_VLR_DED", cNumeroSiappa, beNomeCompleto);
        n.wValorISSQN = fValorElementoNFSe(R, "NFS_E_VLR_ISSQN", cNumeroSiappa, beNomeCompleto);
        n.wAliqISSQN = fAliquotaElementoNFSe(R, "NFS_E_ALQ_APL", cNumeroSiappa, faCentesimosFracaoOuPercentual, beNomeCompleto);
        n.wBaseISSQN = fValorElementoNFSe(R, "NFS_E_VLR_BASE_CALC", cNumeroSiappa, beNomeCompleto);
      } else {
        n.pCancelaNFSe();
      }
      // A CPF written as a CNPJ ("000" and a valid CPF) is the CPF of a natural person.
      bool wFisica = wContraparte.size() == 11;
      if (wContraparte.size() == 14 && wContraparte.rfind("000", 0) == 0 && fCPFCorreto(wContraparte.substr(3))) {
        wContraparte = wContraparte.substr(3);
        wFisica = true;
      }
      if (wFisica) (wEmitida ? n.wIdCliente : n.wFornecedor) = wContraparte;
      TNF_SERV& wNota = prNotas.Obtem(V("NFS_E_NRO") + "_" + TiraTodosSinais(wPrestador)) = std::move(n);
      TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wContraparte);
      if (!p) p = &prPessoas.Obtem(wContraparte);
      const TCLIENTES_FORNECEDORES wAnterior = *p;
      p->bdNOME = V("NFS_E_TOM_NOME_RSO");
      p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
      p->bdPARTICIPANTE = p->bdCNPJCPF = wContraparte;
      p->bdTIPOPESSOA = wFisica ? 1 : 0;
      (wEmitida ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
      p->bdCOMPLEMENTO = V("NFS_E_TOM_END_COM");
      p->bdPAIS = V("NFS_E_TOM_PAIS_NOM");
      if (!Trim(V("NFS_E_TOM_DOC_EXT")).empty()) {
        p->bdENDERECO = V("NFS_E_TOM_END_EXT");
        p->bdBAIRRO = V("NFS_E_TOM_END_EST");
        p->bdCEP = SoNumeros(V("NFS_E_TOM_END_COD_P"));
      } else {
        p->bdENDERECO = V("NFS_E_TOM_END_LOG") + ", " + V("NFS_E_TOM_END_NRO");
        p->bdBAIRRO = V("NFS_E_TOM_END_BAI");
        p->bdNOMCID = V("NFS_E_TOM_END_CID");
        p->bdUF = V("NFS_E_TOM_END_UF");
        p->bdCEP = SoNumeros(V("NFS_E_TOM_END_CEP"));
      }
      p->bdIE = "ISENTO";
      p->bdEMAIL = V("NFS_E_TOM_E_MAIL");
      p->bdFONE = V("NFS_E_TOM_FONE_FAX_01");
      p->CompletaCom(wAnterior);
      wNota.wNomeCidNota = p->bdNOMCID;
      wNota.wUFNota = p->bdUF;
    });
  }
}

bool TObjNFSeImport_Araxa::fValidaArquivo() {
  bool r = false;
  if (!FListArqs) return r;
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  for (const TArquivoNFSe& a : *FListArqs) {
    std::string wTexto;
    try {
      wTexto = TextoEntrada(a.FTexto);
    } catch (const std::exception&) {
      r = false;
      continue;
    }
    r = !wEmpresa.empty() &&
        (TiraTodosSinais(TrechoCNPJ(wTexto, "<tcInfPtd>", "</tcInfPtd>")).find(wEmpresa) != std::string::npos ||
         wTexto.find("tsNumDocTmd>" + fRetornaCNPJCPFFormatado(wEmpresa) + "<") != std::string::npos);
  }
  return r;
}

void TObjNFSeImport_Araxa::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                        TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  LoopDocumentosProprio([&](TXMLX_Doc& d, const std::string& prEntrada) {
    std::vector<TXMLX_Node*> w;
    if (SameText(d.FNode->NomeQualificado(), "tcNFSe")) w.push_back(d.FNode);
    pListaNodes(d.FNode, "tcNFSe", w);
    FQtdNFSeArq = static_cast<int>(w.size()) - 1;
    LeNotas(w, [&](TXMLX_Node* n) { pAdicionaNotas(n, prNotas, prPessoas); });
    if (w.empty()) AddSemNotas(prEntrada);
  });
}

void TObjNFSeImport_Araxa::pAdicionaNotas(const TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* I = fCataNode(N, "tcInfNFSe");
  const TXMLX_Node* P = fCataNode(N, "tcInfPtd");
  const TXMLX_Node* T = fCataNode(N, "tcInfTmd");
  const std::string wPrestador = TiraTodosSinais(fStringXML(P, "tsNumDocPtd"));
  const bool wEmitida = PrestadorEhEmpresa(wPrestador);
  const std::string wContraparte = wEmitida ? TiraTodosSinais(fStringXML(T, "tsNumDocTmd")) : wPrestador;
  const std::string wOutro = wEmitida ? fStringXML(P, "tsNumDocPtd") : fStringXML(T, "tsNumDocTmd");
  if (!prPessoas.Busca(wContraparte)) {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wContraparte);
    const TXMLX_Node* G = wEmitida ? T : P;
    const std::string s = wEmitida ? "Tmd" : "Ptd";
    auto C = [G, &s](const char* x) { return fStringXML(G, x + s); };
    p.bdCNPJCPF = wContraparte;
    (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
    p.bdNOME = C("tsNom");
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdENDERECO = C("tsEnd");
    p.bdCEP = C("tsCep");
    p.bdBAIRRO = C("tsBai");
    p.bdNOMCID = C("tsMun");
    p.bdUF = C("tsEst");
    p.bdFONE = C("tsTelFax");
    p.bdEMAIL = C("tsEml");
    p.bdIM = C("tsInsMun");
    p.bdIE = C("tsInsEst");
    p.bdTIPOPESSOA = wContraparte.size() == 11 ? 1 : 0;
    if (FOnTrataCidade) {
      std::string wModo = "0";
      p.bdCODCID = FOnTrataCidade(p.bdNOMCID, p.bdUF, "", wModo);
    }
  }
  FNotaAtual = fStringXML(I, "tsNumNot");
  // The note is filled aside and kept once read whole: a field that does not read leaves nothing,
  // and a note met again is read afresh.
  TNF_SERV n;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wTipoObs = "F";
  n.wCondicao = FCondPag;
  n.wSitDocumento = "N";
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wChaveNFSe = fStringXML(I, "tsCodVer");
  n.wIdCliente = wEmitida ? wContraparte : wOutro;
  n.wFornecedor = wEmitida ? TiraTodosSinais(wOutro) : wContraparte;
  n.wDtEmissao = LeDataCampo("tsDatEms", fStringXML(I, "tsDatEms"), fdDiaMesAno);
  const std::string wCancelamento = fStringXML(I, "tsDatCan");
  n.wSitucaoSped = wCancelamento.empty() ? "00" : "02";
  n.wDtAnulacao = LeDataOpcionalCampo("tsDatCan", wCancelamento, fdDiaMesAno);
  n.wNomeCidNota = fStringXML(I, "tsMunSvc");
  if (FOnTrataCidade) {
    std::string wModo = "0";
    n.wCodCidNota = FOnTrataCidade(n.wNomeCidNota, fStringXML(I, "tsEstMunSvc"), "", wModo);
  }
  n.wUFNota = fStringXML(I, "tsEstMunSvc");
  const std::string wCodigo = fStringXML(I, "tsCodSvc");
  const size_t wTraco = wCodigo.find(" -");
  n.wCodAtvSer = wTraco == std::string::npos ? std::string() : fTrataCodAtv(wCodigo.substr(0, wTraco), tmX_XX, false);
  n.wProduto = FProduto;
  n.wObservacao = fStringXML(I, "tsObsNfe");
  if (!FZerarCanc || n.wSitucaoSped != "02") {
    n.wAliqISSQN = fValorElementoNFSe(I, "tsPerAlq", cNumeroSiappa, beNomeCompleto);
    n.wBaseISSQN = fValorElementoNFSe(I, "tsBasCalc", cNumeroSiappa, beNomeCompleto);
    n.wValorISSQN = fValorElementoNFSe(I, "tsVlrISSQN", cNumeroSiappa, beNomeCompleto);
    n.wVlrDeducoes = fValorElementoNFSe(I, "tsVlrRep", cNumeroSiappa, beNomeCompleto);
    n.wValorIRRF = fValorElementoNFSe(I, "tsVlrIR", cNumeroSiappa, beNomeCompleto);
    n.wVlrPISRet = fValorElementoNFSe(I, "tsVlrPIS", cNumeroSiappa, beNomeCompleto);
    n.wVlrCofinsRet = fValorElementoNFSe(I, "tsVlrCOFINS", cNumeroSiappa, beNomeCompleto);
    n.wVlrCSLLRet = fValorElementoNFSe(I, "tsVlrCSLL", cNumeroSiappa, beNomeCompleto);
    n.wVlrINSS = fValorElementoNFSe(I, "tsVlrINSS", cNumeroSiappa, beNomeCompleto);
    n.wVlrISSRet = fValorElementoNFSe(I, "tsVlrISSRet", cNumeroSiappa, beNomeCompleto);
    n.wVlrDesconto = fValorElementoNFSe(I, "tsVlrDsc", cNumeroSiappa, beNomeCompleto);
    n.wVlrContabil = fValorElementoNFSe(I, "tsVlrSvc", cNumeroSiappa, beNomeCompleto);
    pSaldoBaseNFSe(n, FLancarIsentas, true);
  } else {
    n.pCancelaNFSe();
  }
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

namespace uObjNFSeImport_SiappaAraxa_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Siappa>(), RegisterComponentClass<TObjNFSeImport_Araxa>(), true);
}  // namespace uObjNFSeImport_SiappaAraxa_

}  // namespace escrita

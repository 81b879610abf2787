#include <algorithm>
#include "import/nfse/uMensagensNFSe.h"

#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_GovDigital_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroGovDigital = cNumeroQualquer;
}  // namespace uObjNFSeImport_GovDigital_
using uObjNFSeImport_GovDigital_::cNumeroGovDigital;

namespace uObjNFSeImport_GovDigital_ {

// A deduction or rate written with a point or a comma; raises naming the field otherwise.

}  // namespace uObjNFSeImport_GovDigital_

using namespace uObjNFSeImport_GovDigital_;

bool TObjNFSEImport_GovDigital::fReconheceArquivo(std::string_view t) {
  return t.find("<govdigital") != std::string_view::npos;
}

void TObjNFSEImport_GovDigital::AddMensagem(const std::string& prMensagem) {
  std::vector<std::string>& w = FMensagens ? *FMensagens : FListaIncons;
  w.push_back(prMensagem);
}

bool TObjNFSEImport_GovDigital::fValidaArquivo() {
  if (!FListArqs) return false;
  const std::string wMarca = "<documento>" + FCNPJEmpresa + "</documento>";
  for (auto it = FListArqs->begin(); it != FListArqs->end();) {
    bool wMantem = false;
    try {
      wMantem = !FCNPJEmpresa.empty() && TextoEntrada(it->FTexto).find(wMarca) != std::string::npos;
    } catch (const std::exception&) {
    }
    if (wMantem) {
      ++it;
      continue;
    }
    AddMensagemRecusaArquivo(MsgArquivoNaoPertenceNFSe(FTrazConteudoArquivo ? std::string("PULVOKVT") : it->FTexto));
    it = FListArqs->erase(it);
  }
  return !FListArqs->empty();
}

void TObjNFSEImport_GovDigital::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                             TListaNotasNFSe& /*prCanceladas*/) {
  LeDocumentos(EntradasLista(), teUTF8, [&](TXMLX_Doc& prDoc, const std::string& prEntrada) {
    FArquivoAtual = FTrazConteudoArquivo ? std::string("PULVOKVT") : prEntrada;
    TXMLX_Node* R = prDoc.FNode;
    if (!SameText(R->FTagName, "GovDigital")) return;
    const TXMLX_Node* E = R->GetChildByName("emissao");
    if (!E) return;
    int i = 0;
    for (TXMLX_Node* c : E->Children())
      if (SameText(c->FTagName, "nf-e")) LeNota(i++, [&] { pAdicionaNotaXML(c, prPessoas, prNotas); });
  });
}

void TObjNFSEImport_GovDigital::pAdicionaNotaXML(TXMLX_Node* N, TListaPessoasNFSe& prPessoas,
                                                 TListaNotasNFSe& prNotas) {
  const TXMLX_Node* P = fCataNode(N, "prestador");
  const TXMLX_Node* T = fCataNode(N, "tomador");
  const TXMLX_Node* I = fCataNode(N, "itens");
  const TXMLX_Node* D = fCataNode(N, "deducoes");
  FNotaAtual = fStringXML_NSFE(N, "numero");
  // The same number of another provider is another note.
  const std::string wChave = FNotaAtual + "_" + SoNumeros(fStringXML(P, "documento"));
  if (prNotas.Busca(wChave)) {
    AddMensagem("Arquivo " + FArquivoAtual + " - Nota de número " + FNotaAtual + " está duplicada no(s) arquivo(s)!");
    return;
  }
  // Read whole before it is put in the list: a deduction that does not convert refuses the note.
  TNF_SERV n;
  n.wCodCidNota = "0";
  n.wDtEmissao = SoNumeros(fStringXML(N, "prestacao"));
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wESpecie = "NFS-e";
  n.wSerie = fStringXML(N, "serie");
  if (n.wSerie.empty()) n.wSerie = FSerie;
  n.wCondicao = "V";
  n.wTipoObs = "F";
  n.wCFOP = "5.124-999";
  n.wSitucaoSped = "00";
  n.wChaveNFSe = fStringXML_NSFE(N, "senha");
  n.wProduto = FProduto;
  if (I && I->ChildCount() > 0 && SameText(I->GetChildById(0)->FTagName, "item")) {
    const TXMLX_Node* wItem = I->GetChildById(0);
    n.wCodAtvSer = fStringXML(wItem, "atividade");
    n.wAliqISSQN = fValorElementoNFSe(wItem, "aliquota", cNumeroGovDigital, beNomeCompleto) / Currency(100);
    if (n.wAliqISSQN.Raw() < 0 || n.wAliqISSQN > Currency(100))
      n.wAliqISSQN = LeAliquotaCampo("aliquota", fStringXML(wItem, "aliquota"), cNumeroGovDigital, faFracao);
  }
  const bool wCancelada =
      UpperCase(fStringXML(N, "cancelado")) == "TRUE" || !Trim(fStringXML(N, "dataCancelamento")).empty();
  if (wCancelada) {
    n.wObservacao = "NFS-e Cancelada";
    n.wSitucaoSped = "02";
  }
  if (!(wCancelada && FZerarCanc)) {
    n.wVlrContabil = fValorElementoNFSe(N, "valorTotal", cNumeroGovDigital, beNomeCompleto);
    n.wValorISSQN = fValorElementoNFSe(N, "valorImposto", cNumeroGovDigital, beNomeCompleto);
    n.wBaseISSQN = fValorElementoNFSe(N, "valorBase", cNumeroGovDigital, beNomeCompleto);
    n.wVlrISSRet = Trim(fStringXML(N, "retido")) == "1" ? n.wValorISSQN : Currency();
    if (D)
      for (TXMLX_Node* d : D->Children()) {
        if (!SameText(d->FTagName, "deducao")) continue;
        const TXMLX_Node* a = d->AttributeByName("codigo");
        const std::string wCodigo = UpperCase(a ? a->FValue : std::string());
        const Currency v = LeValorCampo("deducao " + wCodigo, d->FValue, cNumeroGovDigital);
        if (wCodigo == "INSS") {
          n.wVlrINSS = v;
        } else if (wCodigo == "PIS") {
          n.wVlrPISRet = v;
        } else if (wCodigo == "COFINS") {
          n.wVlrCofinsRet = v;
        } else if (wCodigo == "IRRF") {
          n.wValorIRRF = v;
          n.wAliqIRRF = FPercIR;
          if (FPercIR.Raw() > 0) n.wBaseIRRF = v * Currency(100) / FPercIR;
        } else if (wCodigo == "CSLL") {
          n.wVlrCSLLRet = v;
        } else if (wCodigo == "DEDUCOES") {
          n.wVlrOutras = v;
        } else if (wCodigo.find("DESCONTO") != std::string::npos) {
          n.wVlrDesconto += v;
          if (wCodigo == "DESCONTO INCONDICIONAL" && FDescontoVlrContabil) {
            n.wVlrContabil -= v;
            if (n.wVlrContabil.Raw() < 0) n.wVlrContabil = Currency();
          }
        }
      }
  }
  n.wReducISSQN =
      n.wVlrContabil.IsZero() ? Currency() : (n.wVlrContabil - n.wBaseISSQN) * Currency(100) / n.wVlrContabil;

  // Direction and the other party.
  std::string wTomadorDoc = fStringXML(T, "documento");
  if (wTomadorDoc.empty()) wTomadorDoc = CNPJ;
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  std::string wDirecao, wOutroDoc;
  const TXMLX_Node* O = nullptr;
  if (P && PrestadorEhEmpresa(fStringXML(P, "documento"))) {
    wDirecao = "E";
    O = T;
    wOutroDoc = wTomadorDoc;
    if (!T) {
      AddMensagem("Arquivo " + FArquivoAtual +
                  " - Arquivo de serviços emitidos sem os dados do tomador não podem ser importados!");
      return;
    }
    n.wUFForneceddor = n.wUFNota = fStringXML(T, "estado");
  } else if (T && TomadorEhEmpresaNFSe(wEmpresa, wTomadorDoc)) {
    wDirecao = "R";
    O = P;
    wOutroDoc = fStringXML(P, "documento");
    if (!P) {
      AddMensagem("Arquivo " + FArquivoAtual +
                  " - Arquivo de serviços recebidos sem os dados do prestador não podem ser importados!");
      return;
    }
    n.wUFForneceddor = n.wUFNota = fStringXML(P, "estado");
  } else {
    wOutroDoc = T ? wTomadorDoc : fStringXML(P, "documento");
  }
  n.wTipoLancSP = wDirecao;
  if (wDirecao == "E") {
    n.wIdCliente = wOutroDoc;
    n.wFornecedor = FCNPJEmpresa;
  } else if (wDirecao == "R") {
    n.wIdCliente = FCNPJEmpresa;
    n.wFornecedor = wOutroDoc;
  } else {
    n.wIdCliente = wOutroDoc;
  }
  n.wTipoItem = LocalPrestacao;
  n.wTipoNotaITJ = wDirecao != "E" ? fStringXML(N, "retido") : (n.wSitucaoSped != "00" ? "2" : "1");
  if (FTipoServico != 0 && fTipoServicoInteger(wDirecao) != FTipoServico) {
    AddMensagem("Arquivo " + FArquivoAtual + " - Esta nota não é de serviços " +
                (FTipoServico == 1 ? "emitidos" : "recebidos") + "!");
    return;
  }
  prNotas.Obtem(wChave) = std::move(n);
  if (wOutroDoc.empty()) return;
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wOutroDoc);
  if (!p) {
    p = &prPessoas.Obtem(wOutroDoc);
    p->bdTIPOPESSOA = Length(wOutroDoc) == 14 ? 0 : 1;
    p->bdCNPJCPF = wOutroDoc;
    p->bdNOME = RemoveAcentos(fStringXML_NSFE(O, "nome"));
    p->bdAPELIDO = p->bdNOME;
    p->bdENDERECO = fStringXML(O, "logradouro");
    p->bdCEP = fStringXML(O, "cep");
    p->bdFONE = fStringXML(O, "telefone");
    p->bdBAIRRO = fStringXML(O, "bairro");
    p->bdNOMCID = fStringXML(O, "municipio");
    p->bdUF = fStringXML(O, "estado");
    p->bdEMAIL = fStringXML(O, "email");
    p->bdIE = "ISENTO";
    p->bdCONTA = p->bdAPELIDO;
  }
  (wDirecao == "E" ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
}

namespace uObjNFSeImport_GovDigital_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_GovDigital>(), true);
}  // namespace uObjNFSeImport_GovDigital_

}  // namespace escrita

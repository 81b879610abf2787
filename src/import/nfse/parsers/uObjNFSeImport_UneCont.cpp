#include "import/nfse/parsers/uObjNFSeImport_UneCont.h"

#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_UneCont_ {

std::string Txt(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }
Currency Val(const TXMLX_Node* n, std::string_view prNome) {
  return TObjNFSeImport_UneCont::formataValor(Txt(n, prNome));
}
// A rate as a percentage (a fraction or hundredths read as the connection module does).
Currency Aliq(const TXMLX_Node* n, std::string_view prNome) { return fRetornaAliq(Val(n, prNome)); }
int Int(const TXMLX_Node* n, std::string_view prNome) { return StrToIntDef(Txt(n, prNome), 0); }
TXMLX_Node* Filho(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetChildByName(prNome) : nullptr; }
TXMLX_Node* Abaixo(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetFirstNodeName(prNome) : nullptr; }

bool DataComTracos(const std::string& d) { return Length(d) > 9 && Copy(d, 5, 1) == "-" && Copy(d, 8, 1) == "-"; }

}  // namespace uObjNFSeImport_UneCont_

using namespace uObjNFSeImport_UneCont_;

TObjNFSeImport_UneCont::TObjNFSeImport_UneCont(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXML;
  FNodeXML = "NFe";
}

bool TObjNFSeImport_UneCont::fReconheceArquivo(std::string_view t) {
  return t.find("codigoverificador") != std::string_view::npos && t.find("numeronfe") != std::string_view::npos &&
         t.find("nfe") != std::string_view::npos;
}

Currency TObjNFSeImport_UneCont::formataValor(const std::string& prTexto) {
  std::string w = StringReplace(prTexto, "%", "", {rfReplaceAll});
  if (w.find(',') != std::string::npos) w = StringReplace(w, ".", "", {rfReplaceAll});
  w = Trim(StringReplace(w, ".", ",", {rfReplaceAll}));
  Currency v;
  return !w.empty() && Currency::TryParse(w, v) ? v : Currency();
}

std::string TObjNFSeImport_UneCont::ExtrairDataAAAAMMDD(const std::string& d) {
  return DataComTracos(d) ? Copy(d, 1, 4) + Copy(d, 6, 2) + Copy(d, 9, 2) : std::string();
}

std::string TObjNFSeImport_UneCont::ExtrairDataDDMMAAAA(const std::string& d) {
  return DataComTracos(d) ? Copy(d, 9, 2) + "/" + Copy(d, 6, 2) + "/" + Copy(d, 1, 4) : std::string();
}

void TObjNFSeImport_UneCont::pAdicionaNotaXML(TXMLX_Node* n, TListaNotasNFSe& prNotas,
                                              TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!n) return;
  TXMLX_Node* prest = Filho(n, "Prestador");
  TXMLX_Node* tom = Filho(n, "Tomador");
  TXMLX_Node* wInsalubridade = Filho(n, "ServicosInsalubridadeINSS");
  TXMLX_Node* wPagamentos = Filho(n, "Pagamento");
  TXMLX_Node* wIBSCBS = Filho(n, "IBSCBS");
  TXMLX_Node* wDPS = Abaixo(Filho(n, "DPS"), "IBSCBS");
  const std::string wDocPrest = Txt(prest, "CnpjCpf"), wDocTom = Txt(tom, "CnpjCpf");
  FNotaAtual = Txt(n, "NumeroNFe");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wDocPrest, wDocTom, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wDocPart = wEmitida ? wDocTom : wDocPrest;

  // A key met again: the later element's fields are written into the record already there.
  TNF_SERV& r = prNotas.Obtem(Txt(n, "NumeroNFe") + Txt(n, "CodigoVerificador") + wDocPart);
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDocPart);
  if (!wEmitida) {
    p.bdCNPJCPF = Txt(prest, "CnpjCpf");
    p.bdNOME = Txt(prest, "RazaoSocialNome");
    p.bdCODCID = Txt(prest, "MunicipioId");
    p.bdUF = Txt(prest, "UfId");
    p.bdAPELIDO = Txt(prest, "NomeFantasia");
    p.bdENDERECO = Txt(prest, "Logradouro") + " - " + Txt(prest, "Numero");
    p.bdCOMPLEMENTO = Txt(prest, "Complemento");
    p.bdBAIRRO = Txt(prest, "Bairro");
    p.bdCEP = Txt(prest, "Cep");
  } else {
    p.bdCNPJCPF = Txt(tom, "CnpjCpf");
    p.bdNOME = Txt(tom, "RazaoSocialNome");
    p.bdCODCID = Txt(tom, "MunicipioId");
    p.bdUF = Txt(tom, "UfId");
    p.bdIM = Txt(tom, "InscricaoMunicipal");
  }

  r.wFornecedor = wDocPrest;
  r.wIdCliente = wDocTom;
  r.wNrDocInicial = r.wNrDocFinal = Txt(n, "NumeroNFe");
  r.wChaveNFSe = Txt(n, "CodigoVerificador");
  r.wObservacao = Txt(n, "Discriminacao");
  r.wDtEmissao = ExtrairDataAAAAMMDD(Txt(n, FIndexData != 0 ? "DataCompetenciaNFe" : "DataEmissaoNFe"));
  r.wDtCompetencia = ExtrairDataAAAAMMDD(Txt(n, "DataCompetenciaNFe"));
  r.wCodCidNota = Txt(n, "MunicipioPrestacaoIbge");
  r.wVlrContabil = Val(n, "ValorNFe");
  r.wVlrDesconto = Val(n, "ValorDescontoIncondicionado");
  r.wVlrBaseINSS = Val(n, "BaseCalculoINSS");
  r.wValorISSQN = Val(n, "ValorISS");
  r.wBaseISSQN = Val(n, "BaseCalculoISS");
  r.wAliqISSQN = Aliq(n, "AliquotaIss");
  if (Txt(n, "ISSRetido") == "1") r.wVlrISSRet = Val(n, "ValorISS");
  r.wVlrPISRet = Val(n, "ValorPIS");
  r.wCodRecPIS = Txt(n, "CodigoDARFPIS");
  r.wVlrCofinsRet = Val(n, "ValorCOFINS");
  r.wCodRecCofins = Txt(n, "CodigoCOFINS");
  r.wValorIRRF = Val(n, "ValorIRRF");
  r.wBaseIRRF = Val(n, "BaseCalculoIRRF");
  r.wAliqIRRF = Aliq(n, "AliquotaIRRF");
  r.wCodRecIR = Txt(n, "CodigoDARFIRRF");
  r.wVlrINSS = Val(n, "ValorINSS");
  r.wCodRecINSS = Txt(n, "CodigoGPS");
  r.wVlrCSLLRet = Val(n, "ValorCSLL");
  r.wCodRecCSLL = Txt(n, "CodigoCSLL");
  r.wNatRendIRRF = r.wNatRendCSRF = Int(n, "NaturezaRendimento");
  r.wCNO = Txt(n, "CodigoCNOREINF");
  r.wTipoServicoDed = Txt(n, "CodigoREINFINSS");
  r.wIndicativoCPRB = -1;
  if (TXMLX_Node* d = Abaixo(n, "DesoneracaoFolhaINSS")) r.wIndicativoCPRB = StrToIntDef(Trim(d->FValue), 0);
  r.wIndicadorObra = -1;
  if (TXMLX_Node* d = Abaixo(n, "IndicativoObra")) r.wIndicadorObra = StrToIntDef(Trim(d->FValue), 0);
  r.wAliqAdicional = Aliq(n, "AliquotaAdicionalINSS");
  if (wInsalubridade) {
    r.wValorInsalub15 = Val(wInsalubridade, "ValorServicosInsalubre15");
    r.wValorInsalub20 = Val(wInsalubridade, "ValorServicosInsalubre20");
    r.wValorInsalub25 = Val(wInsalubridade, "ValorServicosInsalubre25");
  }

  if (!Txt(n, "DataCancelamento").empty()) {
    r.wSitDocumento = "C";
    r.wSITDOCSPED = 2;
    r.wSitucaoSped = "02";
    r.wTipoNFGISS = "2";
    r.wTipoRecolhimento = "C";
    r.wSitTrib = "C";
    r.wObservacao = "NFS-e cancelada";
    r.wVlrContabil = Currency();
  }
  if (Filho(n, "CodigoServicoMunicipal")) r.wCodAtvUnico = Txt(n, "CodigoServicoMunicipal");
  if (Filho(n, "CodigoItemLei116")) r.wCodAtv = Txt(n, "CodigoItemLei116");
  if (Filho(n, "CodigoAtividade")) r.wCodServ = Txt(n, "CodigoAtividade");
  if (Filho(n, "CodigoServico")) r.wCodAtvSer = Txt(n, "CodigoServico");

  // The plan: each installment in turn on the note record, numbered from 1.
  if (wPagamentos) {
    r.wQtdeParcelas = Int(wPagamentos, "NumeroParcelas");
    if (TXMLX_Node* l = Filho(wPagamentos, "ListaParcela")) {
      int wNumero = 0;
      for (TXMLX_Node* c : l->Children()) {
        if (!SameText(c->FTagName, "Parcela")) continue;
        r.wNumeroParcela = std::to_string(++wNumero);
        r.wValorParcela = Val(c, "ValorParcela");
        r.wDataVencParc = ExtrairDataDDMMAAAA(Txt(c, "DataPagamento"));
        r.wDataBaixa = ExtrairDataDDMMAAAA(Txt(c, "DataBaixa"));
        r.wValorDesconto = Val(c, "ValorDesconto");
        r.wValorJuros = Val(c, "ValorJuros");
        r.wValorMulta = Val(c, "ValorMulta");
        r.wValorPago = Val(c, "ValorPago");
        r.wCondicao = "P";
        if (FOnParcelamento) FOnParcelamento(r, p, wEmitida ? 1 : 0);
      }
    }
  }
  r.wNBS = Int(n, "CodigoNBS");

  if (!wIBSCBS) return;
  auto Dec = [](const TXMLX_Node* x, std::string_view prNome) { return formataValor(Txt(x, prNome)); };
  TXMLX_Node* g = nullptr;
  if (wDPS) {
    r.wIndOp = Int(wDPS, "cIndOp");
    g = Filho(Filho(Filho(wDPS, "valores"), "trib"), "gIBSCBS");
    if (g) {
      r.wcClassTrib = Txt(g, "cClassTrib");
      r.wCSTIBSCBS = Copy(r.wcClassTrib, 1, 3);
    }
  }
  r.wLocalidade = Int(wIBSCBS, "cLocalidadeIncid");
  if (TXMLX_Node* v = Abaixo(wIBSCBS, "valores")) {
    r.wBCIBSCBS = Dec(v, "vBC");
    if (TXMLX_Node* m = Abaixo(v, "mun")) {
      r.wIBSMunReducao = Dec(m, "pRedAliqMun");
      r.wIBSMunAliqVigente = Dec(m, "pIBSMun");
      r.wIBSMunAliqAplicada = Dec(m, "pAliqEfetMun");
    }
  }
  TXMLX_Node* wTot = Abaixo(wIBSCBS, "totCIBS");
  TXMLX_Node* wGIBS = Abaixo(wTot, "gIBS");
  TXMLX_Node* gDif = Abaixo(g, "gDif");
  if (TXMLX_Node* t = Abaixo(wGIBS, "gIBSMunTot")) {
    r.wIBSMunValor = Dec(t, "vIBSMun");
    r.wIBSMunDiferimento = Dec(t, "vDifMun");
    if (gDif) r.wIBSMunAliqDif = Dec(gDif, "pDifMun");
  }
  if (TXMLX_Node* u = Abaixo(Abaixo(wIBSCBS, "valores"), "uf")) {
    r.wIBSUFAliqVigente = Dec(u, "pIBSUF");
    r.wIBSUFReducao = Dec(u, "pRedAliqUF");
    r.wIBSUFAliqAplicada = Dec(u, "pAliqEfetUF");
  }
  if (TXMLX_Node* t = Abaixo(wGIBS, "gIBSUFTot")) {
    r.wIBSUFValor = Dec(t, "vIBSUF");
    r.wIBSUFDiferimento = Dec(t, "vDifUF");
    if (gDif) r.wIBSUFAliqDiferimento = Dec(gDif, "pDifUF");
  }
  if (TXMLX_Node* f = Abaixo(Abaixo(wIBSCBS, "valores"), "fed")) {
    r.wCBSAliqVigente = Dec(f, "pCBS");
    r.wCBSReducao = Dec(f, "pRedAliqCBS");
    r.wCBSAliqAplicada = Dec(f, "pAliqEfetCBS");
  }
  TXMLX_Node* wGCBS = Abaixo(wTot, "gCBS");
  if (wGCBS) {
    r.wCBSValor = Dec(wGCBS, "vCBS");
    r.wCBSDiferimento = Dec(wGCBS, "vDifCBS");
    if (gDif) r.wCBSAliqDiferimento = Dec(gDif, "pDifCBS");
  }
  if (g) r.wCODCredPres = Int(g, "cCredPres");
  if (TXMLX_Node* c = Abaixo(wGCBS, "gCBSCredPres")) {
    r.wCBSCredPresAliq = Dec(c, "pCredPresCBS");
    r.wCBSCredPresValor = Dec(c, "vCredPresCBS");
  }
  if (TXMLX_Node* c = Abaixo(wGIBS, "gIBSCredPres")) {
    r.wIBSCredPresAliq = Dec(c, "pCredPresIBS");
    r.wIBSCredPresValor = Dec(c, "vCredPresIBS");
  }
}

namespace uObjNFSeImport_UneCont_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_UneCont>(), true);
}  // namespace uObjNFSeImport_UneCont_

}  // namespace escrita

#include "import/nfse/parsers/uObjNFSeImport_DSFNET.h"
#include "import/nfse/uMensagensNFSe.h"

#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_DSFNET_ {

bool ContemDSF(std::string_view t, std::string_view s) { return t.find(s) != std::string_view::npos; }
std::string TxtDSF(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }
// The text of the first element of that name below the note.
std::string PrimeiroDSF(const TXMLX_Node* n, std::string_view prNome) { return Trim(n->GetFirstNodeValueByName_Str(prNome)); }

std::string SemZerosDSF(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  return s.substr(i);
}

// Two municipal registrations are the same when their digits are, leading zeros aside (the city
// writes "0012345", the office may type "12.345"); an empty one is none.
bool MesmaInscricaoDSF(const std::string& a, const std::string& b) {
  const std::string x = SemZerosDSF(SoNumeros(a));
  return !x.empty() && x == SemZerosDSF(SoNumeros(b));
}

// The texts of the elements of that name in a file's text.
std::vector<std::string> ValoresDSF(const std::string& t, const std::string& prNome) {
  std::vector<std::string> w;
  const std::string a = "<" + prNome + ">", f = "</" + prNome + ">";
  for (size_t i = t.find(a); i != std::string::npos; i = t.find(a, i)) {
    i += a.size();
    const size_t e = t.find(f, i);
    if (e == std::string::npos) break;
    w.push_back(t.substr(i, e - i));
  }
  return w;
}

// The amounts of the DSF files: one decimal mark, a point or a comma ("1000.00"); blank is 0.
constexpr TFormaNumero cNumeroDSF = cNumeroQualquer;

// A cancellation's date and time, dd/mm/yyyy hh:mm:ss; blank or all zeros when the note stands.
std::string CancelamentoDSF(const char* prCampo, const std::string& prTexto) {
  if (SoNumeros(prTexto).find_first_not_of('0') == std::string::npos) return {};
  return LeDataCampo(prCampo, prTexto, fdDiaMesAno);
}

}  // namespace uObjNFSeImport_DSFNET_

using namespace uObjNFSeImport_DSFNET_;

TObjNFSeImport_DSFNET::TObjNFSeImport_DSFNET(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXMLX;
  SetNodeXML("NOTA_FISCAL");
  FNodeXMLPai = "Nota";
  SetTagData("DATA_HORA_EMISSAO");
}

void TObjNFSeImport_DSFNET::SetTagData(const std::string& prValor) {
  int64_t v = 0;
  FTagData = !TryStrToInt64(Trim(prValor), v) || v == 0 ? "DATA_HORA_EMISSAO" : "MES_COMPETENCIA";
}

bool TObjNFSeImport_DSFNET::fReconheceArquivo(std::string_view t) {
  // The export of the notes (columns in capitals), or the web service's notes and RPS (elements
  // Nota/RPS/NOTA_FISCAL of the provider's municipal registration, the RPS situation and the
  // activity code).
  return (ContemDSF(t, "mes_competencia") && ContemDSF(t, "data_hora_cancelamento") && ContemDSF(t, "usuario_razao_social") &&
          ((ContemDSF(t, "enquadramento_atividade") && ContemDSF(t, "local_incidencia_atividade")) ||
           ContemDSF(t, "id_nota_fiscal"))) ||
         (ContemDSF(t, "<inscricaomunicipalprestador>") && ContemDSF(t, "<situacaorps>") &&
          ContemDSF(t, "<codigoatividade>"));
}

bool TObjNFSeImport_DSFNET::fValidaArquivo() {
  bool w = false;
  for (const std::string& e : EntradasLeitura()) {
    if (w) break;
    std::string t;
    try {
      t = TextoEntrada(e);
    } catch (const std::exception& x) {
      AddErroArquivo(x.what(), e);
      continue;
    }
    if (Trim(t).empty()) continue;
    if (!ContemDSF(t, "<Nota>")) {
      w = true;
      continue;
    }
    // The company is told by its municipal registration, as provider or as taker of a note.
    for (const char* c : {"InscricaoMunicipalPrestador", "InscricaoMunicipalTomador"})
      for (const std::string& v : ValoresDSF(t, c)) w = w || MesmaInscricaoDSF(InscricaoMunicipal, v);
    if (!w) {
      const std::string wCNPJ =
          SoNumeros(FCNPJEmpresa).empty()
              ? std::string()
              : " (CNPJ " + TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(SoNumeros(FCNPJEmpresa)) + ")";
      const std::string wCodigo = FCodEmpresa > 0 ? std::to_string(FCodEmpresa) : std::string("N");
      const std::string m =
          Trim(InscricaoMunicipal).empty()
              ? MsgArquivoNaoPertencePorqueNFSe(
                    e, wCNPJ + ": as notas do DSF citam a empresa pela inscrição municipal, e a empresa não tem uma. "
                               "Informe-a com \"escrita empresa alterar --codigo " + wCodigo + " --im INSCRIÇÃO\".")
              : MsgArquivoNaoPertencePorqueNFSe(e, wCNPJ + ": nenhuma nota cita a sua inscrição municipal " +
                                                          Trim(InscricaoMunicipal) + " no prestador nem no tomador.");
      AddMensagemRecusaArquivo(m);
    }
  }
  return w;
}

void TObjNFSeImport_DSFNET::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                             TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  if (N->FTagName != "NOTA_FISCAL")
    LeiauteA(N, prNotas, prPessoas);
  else if (!PrimeiroDSF(N, "InscricaoMunicipalPrestador").empty())
    LeiauteC(N, prNotas, prPessoas);
  else
    LeiauteB(N, prNotas, prPessoas);
}

void TObjNFSeImport_DSFNET::Fim(TNF_SERV& n, TCLIENTES_FORNECEDORES& p) {
  if (ComplementaNotaCampinas) ComplementaNotaCampinas(n, p);
  n.wCondicao = FCondPag;
  if (n.wSitTrib != "C" && FCondPag == "P" && Parcelamento && PodeGerarParcela) Parcelamento(n, p);
}

void TObjNFSeImport_DSFNET::LeiauteA(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  auto T = [&](std::string_view c) { return TxtDSF(N, c); };
  FNotaAtual = T("NumeroNota");
  bool wEmitida;
  if (MesmaInscricaoDSF(InscricaoMunicipal, T("InscricaoMunicipalPrestador")))
    wEmitida = true;
  else if (MesmaInscricaoDSF(InscricaoMunicipal, T("InscricaoMunicipalTomador")))
    wEmitida = false;
  else
    return;
  const std::string P = wEmitida ? "Tomador" : "Prestador";
  const std::string wContraEscrito = T("CPFCNPJ" + P);
  const std::string wContra = Trim(TiraTodosSinais(wContraEscrito));
  const std::string wPrestador = wEmitida ? FCNPJEmpresa : wContra, wTomador = wEmitida ? wContra : FCNPJEmpresa;
  auto Valor = [&](const TXMLX_Node* e, const char* c) { return LeValorCampo(c, TxtDSF(e, c), cNumeroDSF); };
  auto Aliq = [&](const char* c) { return LeAliquotaCampo(c, T(c), cNumeroDSF, faCentesimosFracaoOuPercentual); };
  // Every value is read before anything is kept.
  const Currency aPis = Aliq("AliquotaPIS"), aCofins = Aliq("AliquotaCOFINS"), aInss = Aliq("AliquotaINSS"),
                 aIR = Aliq("AliquotaIR"), aCsll = Aliq("AliquotaCSLL"), aIss = Aliq("AliquotaAtividade");
  const std::vector<TXMLX_Node*> wItens = N->GetListNodes("Item");
  std::vector<Currency> wTotais;
  for (TXMLX_Node* i : wItens) wTotais.push_back(Valor(i, "ValorTotal"));
  // The deductions the note lists (Deducoes/Deducao/ValorDeduzir) leave the ISS base.
  Currency wDeducoes;
  for (TXMLX_Node* d : N->GetListNodes("Deducao")) wDeducoes += Valor(d, "ValorDeduzir");
  // The note's items under one key; the note is filled aside and kept once read whole (a note met
  // again is read afresh, its items summed once).
  const std::string wChave = T("NumeroNota") + "_" + T("SeriePrestacao") + "_" + T("CodigoAtividade") + "_" +
                             T("CPFCNPJPrestador") + "_" + T("CPFCNPJTomador");
  TNF_SERV* wUltima = nullptr;
  if (!wItens.empty() && wChave != "____") {
    TNF_SERV n;
    n.wOperacaoNF = T("Operacao");
    n.wFornecedor = Trim(TiraTodosSinais(wPrestador));
    n.wIdCliente = Trim(TiraTodosSinais(wTomador));
    n.wTipoLancSP = wEmitida ? "E" : "R";
    n.wDtEmissao = LeDataCampo("DataEmissaoRPS", T("DataEmissaoRPS"), fdAnoMesDia);
    n.wNrDocInicial = n.wNrDocFinal = SemZerosDSF(T("NumeroNota"));
    n.wChaveNFSe = T("CodigoVerificacao");
    n.wSitTrib = T("SituacaoRPS");
    n.wSitucaoSped = "00";
    const bool wCancelada = UpperCase(n.wSitTrib) == "C";
    if (wCancelada) {
      n.wDtAnulacao = n.wDtEmissao;
      n.wSitucaoSped = "02";
      n.wTipoNFGISS = "2";
    } else {
      n.wTipoNFGISS = "1";
    }
    if (const std::string c = CancelamentoDSF("DataHoraCancelamento", T("DataHoraCancelamento")); !c.empty())
      n.wDtAnulacao = c;
    n.wSerie = T("SeriePrestacao");
    n.wCodCidNota = T("MunicipioPrestacao");
    n.wAliqIRRF = Valor(N, "AliquotaIR");
    const std::string d = TxtDSF(wItens[0], "DiscriminacaoServico");
    n.wCodAtvUnico = Copy(d, 1, 2) + "." + Copy(d, 3, 2);
    n.wTipoRecolhimento = T("TipoRecolhimento");
    n.wESpecie = "NFSe";
    if (wCancelada) {
      n.pCancelaNFSe();
    } else {
      Currency wItensNota;
      for (const Currency& v : wTotais) {
        wItensNota += v;
        n.wVlrContabil += v;
        n.wVlrPISRet += RoundCurrency(v * aPis / Currency(100), 4);
        n.wVlrCofinsRet += RoundCurrency(v * aCofins / Currency(100), 4);
        n.wVlrINSS += RoundCurrency(v * aInss / Currency(100), 4);
        n.wValorIRRF += RoundCurrency(v * aIR / Currency(100), 4);
        n.wVlrCSLLRet += RoundCurrency(v * aCsll / Currency(100), 4);
        n.wBaseISSQN += v;
      }
      n.wAliqISSQN = aIss;
      // The ISS of the note: its base, less the deductions, at the activity's rate, in cents (a
      // half cent away from zero).
      n.wBaseISSQN = n.wBaseISSQN - (wDeducoes < wItensNota ? wDeducoes : wItensNota);
      n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
      if (n.wValorISSQN.IsZero()) n.wBaseISSQN = Currency();
      // "R" (retido): the taker withholds the note's ISS, which this layout writes nowhere else.
      if (UpperCase(Trim(n.wTipoRecolhimento)) == "R") n.wVlrISSRet = n.wValorISSQN;
    }
    wUltima = &(prNotas.Obtem(wChave) = std::move(n));
  }
  // The other party.
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wContraEscrito);
  if (!p) p = &prPessoas.Obtem(wContra);
  const TCLIENTES_FORNECEDORES wAnterior = *p;
  (wEmitida ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
  p->bdNOME = T("RazaoSocial" + P);
  p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
  p->bdPARTICIPANTE = p->bdCNPJCPF = wContra;
  p->bdTIPOPESSOA = Length(wContra) == 14 ? 0 : 1;
  p->bdENDERECO = T("TipoLogradouro" + P) + " " + T("Logradouro" + P) + ", " + SemZerosDSF(T("NumeroEndereco" + P));
  p->bdCOMPLEMENTO = T("ComplementoEndereco" + P);
  p->bdBAIRRO = T("Bairro" + P);
  p->bdNOMCID = T("Cidade" + P + "Descricao");
  p->bdCODCID = T("Cidade" + P);
  p->bdCEP = T("CEP" + P);
  p->bdIE = "ISENTO";
  p->bdIM = T("InscricaoMunicipal" + P);
  p->bdEMAIL = T("Email" + P);
  p->bdFONE = T("DDD" + P) + T("Telefone" + P);
  p->CompletaCom(wAnterior);
  if (wUltima) Fim(*wUltima, *p);
}

void TObjNFSeImport_DSFNET::LeiauteB(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  auto T = [&](std::string_view c) { return TxtDSF(N, c); };
  FNotaAtual = T("NUM_NOTA");
  TTipoNota wTipo;
  if (!fIsCNPJCPFArquivoValido(T("PRESTADOR_CPF_CNPJ"), T("TOMADOR_CPF_CNPJ"), wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string P = wEmitida ? "TOMADOR" : "PRESTADOR";
  const std::string wLado = wEmitida ? T("PRESTADOR_CPF_CNPJ") : TiraTodosSinais(T("TOMADOR_CPF_CNPJ"));
  const std::string wContraEscrito = T(P + "_CPF_CNPJ");
  const std::string wContra = TiraTodosSinais(wContraEscrito);
  auto Valor = [&](const std::string& c) { return LeValorCampo(c, T(c), cNumeroDSF); };
  auto Aliq = [&](const char* c) { return LeAliquotaCampo(c, T(c), cNumeroDSF, faCentesimosFracaoOuPercentual); };
  // Every value is read before anything is kept.
  const Currency wAliqIR = Valor(T("ALIQUOTA_IR").empty() ? "AIQUOTA_IR" : "ALIQUOTA_IR"), wAliq = Aliq("ALIQUOTA");
  const Currency vNota = Valor("VALOR_NOTA"), vDed = Valor("VALOR_DEDUCAO"), vIss = Valor("VALOR_ISS"),
                 vPis = Valor("VALOR_PIS"), vCofins = Valor("VALOR_COFINS"), vInss = Valor("VALOR_INSS"),
                 vIR = Valor("VALOR_IR"), vCsll = Valor("VALOR_CSLL"), vIssRet = Valor("VALOR_ISS_RET"),
                 vServ = Valor("VALOR_SERVICO");
  // A note of "ITENS" under one key; the note is filled aside and kept once read whole (a note met
  // again is read afresh, its amounts taken once).
  TNF_SERV* wUltima = nullptr;
  if (!N->GetListNodes("ITENS").empty()) {
    const std::string wChave = T("NUM_NOTA") + "_" + T("SERIE_PRESTACAO") + "_" + T("CODIGO_ATIVIDADE") + "_" +
                               T("PRESTADOR_CPF_CNPJ") + "_" + T("TOMADOR_CPF_CNPJ");
    TNF_SERV n;
    n.wOperacaoNF = T("OPERACAO_TRIBUTACAO");
    n.wFornecedor = Trim(TiraTodosSinais(wEmitida ? wLado : wContra));
    n.wIdCliente = Trim(TiraTodosSinais(wEmitida ? wContra : wLado));
    n.wTipoLancSP = wEmitida ? "E" : "R";
    n.wNrDocInicial = n.wNrDocFinal = SemZerosDSF(T("NUM_NOTA"));
    n.wChaveNFSe = T("CODIGO_VERIFICACAO");
    n.wSitTrib = UpperCase(T("SITUACAO_NF")) == "SUBSTITUIDA" ? "CANCELADA" : T("SITUACAO_NF");
    if (UpperCase(Copy(n.wSitTrib, 1, 1)) == "N") {
      n.wSITDOCSPED = 0;
      n.wSitDocumento = "N";
      n.wSitucaoSped = "00";
      n.wSituacaoISS = "N";
      n.wTipoNFGISS = "1";
    } else {
      n.wSITDOCSPED = 2;
      n.wSitDocumento = "C";
      n.wSitucaoSped = "02";
      n.wSituacaoISS = "C";
      n.wTipoNFGISS = "2";
    }
    if (const std::string c = CancelamentoDSF("DATA_HORA_CANCELAMENTO", T("DATA_HORA_CANCELAMENTO")); !c.empty())
      n.wDtAnulacao = c;
    n.wSerie = T("SERIE_PRESTACAO");
    if (n.wSerie.empty()) n.wSerie = FSerie;
    n.wCodCidNota = T("CIDADE_CODIGO_PRESTACAO");
    n.wAliqIRRF = wAliqIR;
    n.wTibutacaoNF = n.wTributacaoNF2 = T("TRIBUTACAO_PRESTACAO");
    const std::string cos = T("COS_SERVICO");
    const std::string wGrupo = Copy(cos, 1, 2) + "." + Copy(cos, 3, 2);
    n.wCodAtvUnico = wGrupo;
    n.wCodAtv = Obterservico == 1 ? T("CODIGO_ATIVIDADE") : TrataAtv ? wGrupo : cos;
    n.wTipoRecolhimento = T("TIPO_RECOLHIMENTO");
    n.wAliqISSQN = wAliq;
    n.wESpecie = Especie;
    n.wUFNota = T("UF_PRESTACAO");
    n.wProduto = FProduto;
    // The month of competence (mm/yyyy) on the day of the RPS or of the note, else the note's date.
    if (FTagData == "MES_COMPETENCIA") {
      const std::string m = T("MES_COMPETENCIA");
      if (!m.empty())
        n.wDtEmissao =
            LeDataCampo("MES_COMPETENCIA", Copy(T(wEmitida ? "RPS_EMISSAO" : "DIA_EMISSAO"), 1, 2) + "/" + m, fdDiaMesAno);
    }
    if (n.wDtEmissao.empty()) n.wDtEmissao = LeDataCampo("DATA_HORA_EMISSAO", T("DATA_HORA_EMISSAO"), fdDiaMesAno);
    if (n.wSitucaoSped == "02" && FZerarCanc) {
      n.pCancelaNFSe();
    } else {
      n.wVlrContabil = vNota;
      n.wVlrMateriais = vDed;
      n.wValorISSQN = vIss;
      n.wVlrPISRet = vPis;
      n.wVlrCofinsRet = vCofins;
      n.wVlrINSS = vInss;
      n.wValorIRRF = vIR;
      n.wVlrCSLLRet = vCsll;
      n.wVlrISSRet = vIssRet;
      if (n.wValorISSQN > Currency()) n.wBaseISSQN = vServ;
    }
    wUltima = &(prNotas.Obtem(wChave) = std::move(n));
  }
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wContraEscrito);
  if (!p) p = &prPessoas.Obtem(wContra);
  const TCLIENTES_FORNECEDORES wAnterior = *p;
  (wEmitida ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
  if (wEmitida && Trim(wLado).empty() && !FCliDiversosCNPJ.empty()) {
    p->bdUF = FCliDiversosUF;
    p->bdCNPJCPF = FCliDiversosCNPJ;
  } else {
    p->bdNOME = T(P + "_RAZAO_SOCIAL");
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdPARTICIPANTE = p->bdCNPJCPF = wContra;
    p->bdTIPOPESSOA = Length(wContra) == 14 ? 0 : 1;
    p->bdENDERECO = T(P + "_TIPO_LOGRADOURO") + " " + T(P + "_LOGRADOURO") + ", " + SemZerosDSF(T(P + "_NUMERO"));
    p->bdCOMPLEMENTO = T(P + "_COMPLEMENTO");
    p->bdBAIRRO = T(P + "_BAIRRO");
    p->bdNOMCID = T(P + "_CIDADE");
    p->bdCODCID = T(P + "_CIDADE_CODIGO");
    p->bdUF = T(P + "_UF");
    p->bdCEP = T(P + "_CEP");
    p->bdIE = "ISENTO";
    if (p->bdTIPOPESSOA == 0) p->bdIM = T(P + "_INSCRICAO_MUNICIPAL");
    p->bdEMAIL = T(P + "_EMAIL");
    p->bdFONE = T(P + "_DDD_TELEFONE") + T(P + "_TELEFONE");
  }
  p->CompletaCom(wAnterior);
  if (wUltima) Fim(*wUltima, *p);
}

void TObjNFSeImport_DSFNET::LeiauteC(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  auto T = [&](std::string_view c) { return PrimeiroDSF(N, c); };
  FNotaAtual = T("NumeroNota");
  auto Valor = [&](const char* c) { return LeValorCampo(c, T(c), cNumeroDSF); };
  // The web service writes the rates as fractions (0.05) or percentages (2).
  auto Aliq = [&](const char* c) { return LeAliquotaCampo(c, T(c), cNumeroDSF, faFracaoOuPercentual); };
  const std::string wIMArq = T("InscricaoMunicipalPrestador");
  const bool wDela = MesmaInscricaoDSF(FEmpIM, wIMArq) || MesmaInscricaoDSF(InscricaoMunicipal, wIMArq);
  const std::string wLado = wDela ? FCNPJEmpresa : std::string();
  const std::string wContra = wDela ? T("CPFCNPJTomador") : std::string();
  // Every value is read before anything is kept.
  Currency wTotal;
  if (TXMLX_Node* i = N->GetFirstNodeName("Item"))
    wTotal = LeValorCampo("ValorTotal", i->GetFirstNodeValueByName_Str("ValorTotal"), cNumeroDSF);
  const Currency vDed = Valor("ValorTotalDeducoes"), vPis = Valor("ValorPIS"), vCofins = Valor("ValorCOFINS"),
                 vInss = Valor("ValorINSS"), vIR = Valor("ValorIR"), vCsll = Valor("ValorCSLL"),
                 vCred = Valor("ValorCredito"), vIss = Valor("ValorISS"), aIss = Aliq("AliquotaAtividade"),
                 aIR = Aliq("AliquotaIR");
  // The note filled aside and kept once read whole.
  TNF_SERV n;
  n.wDtEmissao = LeDataCampo("DataProcessamento", T("DataProcessamento"), fdAnoMesDia);
  n.wChaveNFSe = T("CodigoVerificacao");
  n.wFornecedor = wLado;
  n.wIdCliente = wContra;
  n.wNrDocInicial = n.wNrDocFinal = T("NumeroNota");
  n.wTipoLancSP = "E";
  n.wSerie = T("SerieRPS");
  n.wESpecie = Especie;
  n.wSitDocumento = T("SituacaoRPS");
  n.wTipoRecolhimento = T("TipoRecolhimento");
  n.wSituacaoISS = n.wSitDocumento;
  n.wSitTrib = T("Tributacao");
  n.wModDocumento = T("NumeroRPS");
  const bool wCancelada = UpperCase(n.wSitDocumento) != "N";
  n.wSitucaoSped = wCancelada ? "02" : "00";
  n.wTipoNFGISS = wCancelada ? "2" : "1";
  n.wCFOPMS = T("Operacao");
  std::string s = T("CodigoAtividade");
  if (s.find('.') == std::string::npos) {
    if (Length(s) == 3)
      s = "0" + Copy(s, 1, 1) + "." + Copy(s, 2, 2);
    else if (Length(s) == 4)
      s = Copy(s, 1, 2) + "." + Copy(s, 3, 2);
    else if (Length(s) == 5)
      s = Copy(s, 1, 2) + "." + Copy(s, 3, 3);
  }
  n.wCodServ = SemZerosDSF(s);
  if (wCancelada) {
    n.pCancelaNFSe();
  } else {
    n.wVlrContabil = wTotal;
    n.wVlrDeducoes = vDed;
    n.wVlrPISRet = vPis;
    n.wVlrCofinsRet = vCofins;
    n.wVlrINSS = vInss;
    n.wValorIRRF = vIR;
    n.wVlrCSLLRet = vCsll;
    n.wVlrISSRet = vCred;
    n.wBaseISSQN = n.wVlrContabil - n.wVlrDeducoes;
    n.wValorISSQN = vIss;
    n.wAliqISSQN = aIss;
    n.wAliqIRRF = aIR;
    if (n.wValorISSQN.IsZero()) n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
  }
  TNF_SERV& wNota = prNotas.Obtem(T("NumeroNota") + "_" + wLado + "_" + wContra) = std::move(n);
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wContra);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  p.bdEHCLIENTE = true;
  p.bdPARTICIPANTE = p.bdCNPJCPF = wContra;
  p.bdTIPOPESSOA = Length(wContra) == 14 ? 0 : 1;
  p.bdNOME = T("RazaoSocialTomador");
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdENDERECO = T("TipoLogradouroTomador") + " " + T("LogradouroTomador") + ", " + SemZerosDSF(T("NumeroEnderecoTomador"));
  p.bdCOMPLEMENTO = T("ComplementoEnderecoTomador");
  p.bdBAIRRO = T("BairroTomador");
  p.bdNOMCID = T("MunicipioPrestacaoDescricao");
  p.bdCODCID = T("CidadeTomador");
  if (FOnTrataCidade) {
    std::string wRetorno = "1";
    const std::string r = FOnTrataCidade(p.bdNOMCID, FUFEmpresa, "0", wRetorno);
    int64_t v = 0;
    const std::string wCod = std::to_string(TryStrToInt64(Trim(r), v) ? v : 0);
    if (wCod != p.bdCODCID) p.bdCODCID = wCod;
  }
  p.bdCEP = T("CEPTomador");
  p.bdIE = "ISENTO";
  p.bdEMAIL = T("EmailTomador");
  p.bdFONE = T("DDDTomador") + T("TelefoneTomador");
  if (Length(wContra) == 14) p.bdIM = T("InscricaoMunicipalTomador");
  p.CompletaCom(wAnterior);
  Fim(wNota, p);
}

namespace uObjNFSeImport_DSFNET_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_DSFNET>(), true);
}  // namespace uObjNFSeImport_DSFNET_

}  // namespace escrita
